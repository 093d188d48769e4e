#pragma once
// The checkable rounds' part of the lobby's profile tab: the commitment to the present secret,
// the client seed (the player may type another), the secret's rotation with the revealed old
// one, and the latest rounds, each with a "verify" button that checks it again here.

#include <array>
#include <string>
#include <string_view>

#include "core/kit/kit.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::rounds {

/// Object names the tests and the tour find.
inline constexpr std::string_view kCommitment = "RoundsCommitment";
inline constexpr std::string_view kClientField = "RoundsClientSeed";
inline constexpr std::string_view kSetClient = "RoundsSetClient";
inline constexpr std::string_view kRotate = "RoundsRotate";
inline constexpr std::string_view kRevealed = "RoundsRevealed";
inline constexpr std::string_view kNotice = "RoundsNotice";
/// The verify button and result line of listed round i: "RoundsVerify<i>", "RoundsResult<i>".
inline constexpr size_t kListedRounds = 5;

class RoundsPanel final : public platform::Component {
public:
    struct Row {
        platform::GameObject* root = nullptr;
        platform::Text* what = nullptr;
        platform::Text* result = nullptr;
        size_t recent = 0;  ///< the history's recent index it shows
    };

    platform::Text* commitment = nullptr;
    platform::Text* counter = nullptr;
    platform::InputField* client = nullptr;
    platform::Text* revealed = nullptr;
    platform::Text* notice = nullptr;
    std::array<Row, kListedRounds> rows{};

    void onEnable() override { refresh(); }
    void refresh();
    void setClient();
    void rotate();
    void verify(size_t row);
};

/// One of the panel's buttons: what it does is told by its name.
class RoundsButton final : public kit::ListButton {
public:
    RoundsPanel* panel = nullptr;
    size_t row = 0;
    void onTap() override;
};

/// Builds the section into the profile list's `content` from `top` (content units, going
/// down); `height` gets the height it takes.
RoundsPanel& buildRoundsSection(platform::Scene& s, platform::GameObject& content, float top, float& height);

}  // namespace casino::rounds
