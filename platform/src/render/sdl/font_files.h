#pragma once
// The font files the window draws with, from the Debian font packages setup.sh installs.

namespace platform {

inline constexpr const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kFontEmoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
// DejaVu has no kana or kanji; labels in Japanese are drawn in VL Gothic (fonts-vlgothic).
inline constexpr const char* kFontFallback = "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf";

}  // namespace platform
