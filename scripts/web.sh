#!/usr/bin/env bash
# The browser build: the C/C++ libraries the game needs, built for WebAssembly from Debian's own
# source packages (cached under build-web/deps/, so a second run only builds the game), then the
# game page and the headless harness for Node.js, all into build-web/.
#   scripts/web.sh [--serve [PORT]] [--jobs N]
# --serve serves build-web/ on 127.0.0.1 after the build and prints the address.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$here/build-web"
deps="$out/deps"
prefix="$deps/prefix"
jobs=6
serve=0
port=8765
only_steps=()  # --step NAME (repeatable): build only these dependencies, for debugging a recipe
while [[ $# -gt 0 ]]; do
    case "$1" in
        --serve) serve=1; if [[ $# -gt 1 && "$2" =~ ^[0-9]+$ ]]; then port="$2"; shift; fi ;;
        --jobs) jobs="$2"; shift ;;
        --step) only_steps+=("$2"); shift ;;
        *) echo "web.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    if command -v sudo >/dev/null; then sudo_cmd=(sudo); else sudo_cmd=(false); fi
fi
export DEBIAN_FRONTEND=noninteractive

# ---- tools: the compiler, a browser for the tests, and what the source packages build with.
# The header-only libraries come from the same -dev packages as the native build.
packages=(emscripten chromium tcl dpkg-dev cmake make python3 python3-websockets autoconf automake libtool fonttools faketime
    nlohmann-json3-dev libfmt-dev libspdlog-dev libcli11-dev
    fonts-dejavu-core fonts-noto-color-emoji fonts-vlgothic librsvg2-bin)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "web.sh: installing ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq >/dev/null
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Debian's own Node.js keeps acorn where emcc's optimiser looks for it; another Node does not.
export NODE_PATH=/usr/share/nodejs
# Debian's emscripten comes with its system libraries built and its cache frozen: no EM_CACHE.
mkdir -p "$deps/src" "$prefix"

# ---- sources: `apt-get source` needs deb-src lines for the suites the machine already uses.
ensure_deb_src() {
    if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then return; fi
    local list=/etc/apt/sources.list.d/debian.sources
    local target=/etc/apt/sources.list.d/casino-web-src.sources
    if [[ -f "$list" ]]; then
        sed 's/^Types: deb$/Types: deb-src/' "$list" | "${sudo_cmd[@]}" tee "$target" >/dev/null
    else
        grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
            "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/casino-web-src.list >/dev/null
    fi
    "${sudo_cmd[@]}" apt-get update -qq >/dev/null
}

# fetch NAME: unpacks Debian's source package NAME once; prints its folder.
fetch() {
    local name="$1"
    local dir
    dir=$(find "$deps/src/$name" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -1 || true)
    if [[ -z "$dir" ]]; then
        ensure_deb_src
        mkdir -p "$deps/src/$name"
        # The newest version may sit on a mirror that is not reachable (the security suite);
        # then the release's own version is taken.
        local suite ok=0
        for suite in "" $(apt-cache policy 2>/dev/null | grep -o 'n=[a-z-]*' | cut -c3- | sort -u); do
            rm -rf "${deps:?}/src/$name"/*
            if (cd "$deps/src/$name" && apt-get source -qq "$name${suite:+/$suite}" >/dev/null 2>&1); then ok=1; break; fi
        done
        [[ $ok -eq 1 ]] || { echo "web.sh: apt-get source $name failed" >&2; exit 1; }
        dir=$(find "$deps/src/$name" -mindepth 1 -maxdepth 1 -type d | head -1)
    fi
    echo "$dir"
}

# step NAME COMMAND...: runs a dependency's build once; its log goes to deps/NAME.log.
step() {
    local name="$1"; shift
    [[ -f "$deps/$name.done" ]] && return
    echo "web.sh: building $name (log: $deps/$name.log)"
    # A subshell of its own, so that the recipe stops at its first failing command (inside an
    # `if` the shell would ignore -e).
    local rc=0
    set +e
    ( set -e; "$@" ) >"$deps/$name.log" 2>&1
    rc=$?
    set -e
    if [[ $rc -ne 0 ]]; then
        tail -30 "$deps/$name.log" >&2
        echo "web.sh: building $name failed" >&2
        exit 1
    fi
    touch "$deps/$name.done"
}

emcmake_build() {  # emcmake_build SRC BUILD [cmake options]
    local src="$1" bld="$2"; shift 2
    emcmake cmake -S "$src" -B "$bld" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
        -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
        -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
        -DSDL2_DIR="$prefix/lib/cmake/SDL2" -Wno-dev "$@"
    cmake --build "$bld" -j"$jobs"
    cmake --install "$bld"
}

# ---- the libraries, each from its Debian source package
build_sdl2() {
    emcmake_build "$(fetch libsdl2)" "$deps/build/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}
# Debian's zlib source drops the Windows files its CMake list names: compiled by hand.
build_zlib() {
    local src
    src=$(fetch zlib)
    mkdir -p "$deps/build/zlib" "$prefix/include" "$prefix/lib"
    # zlib's own CMake list renames zconf.h when it runs; put it back.
    [[ -f "$src/zconf.h" || ! -f "$src/zconf.h.included" ]] || cp "$src/zconf.h.included" "$src/zconf.h"
    local objs=()
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
             uncompr zutil; do
        emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$src/$f.c" -o "$deps/build/zlib/$f.o"
        objs+=("$deps/build/zlib/$f.o")
    done
    emar rcs "$prefix/lib/libz.a" "${objs[@]}"
    cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
}
build_png() {
    emcmake_build "$(fetch libpng1.6)" "$deps/build/png" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DPNG_HARDWARE_OPTIMIZATIONS=OFF
}
# Colour emoji glyphs are PNG pictures inside the font, hence libpng under FreeType.
build_freetype() {
    emcmake_build "$(fetch freetype)" "$deps/build/freetype" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_HARFBUZZ=ON \
        -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_PNG=ON -DFT_REQUIRE_ZLIB=ON
}
build_ttf() {
    emcmake_build "$(fetch libsdl2-ttf)" "$deps/build/ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
        -DSDL2TTF_SAMPLES=OFF
}
build_image() {
    emcmake_build "$(fetch libsdl2-image)" "$deps/build/image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF \
        -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
}
# The game's sounds are synthesised: the mixer needs no decoder at all.
build_mixer() {
    emcmake_build "$(fetch libsdl2-mixer)" "$deps/build/mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_DEPS_SHARED=OFF
}
# The amalgamation is generated by the native build (it needs tclsh), then compiled for the
# browser. No threads there, and the WAL index stays in the heap: exclusive locking by default,
# since a browser file system has no shared memory between connections.
build_sqlite() {
    local src
    src=$(fetch sqlite3)
    mkdir -p "$deps/build/sqlite"
    (cd "$deps/build/sqlite" && [[ -f sqlite3.c ]] || { "$src/configure" --disable-tcl >/dev/null && make sqlite3.c; })
    (cd "$deps/build/sqlite" &&
        emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
            -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_DEFAULT_MEMSTATUS=0 &&
        emar rcs libsqlite3.a sqlite3.o)
    mkdir -p "$prefix/include" "$prefix/lib"
    cp "$deps/build/sqlite/sqlite3.h" "$deps/build/sqlite/sqlite3ext.h" "$prefix/include/"
    cp "$deps/build/sqlite/libsqlite3.a" "$prefix/lib/"
}
build_sodium() {
    local src
    src=$(fetch libsodium)
    # Debian's source comes without the generated configure script.
    [[ -x "$src/configure" ]] || (cd "$src" && autoreconf -fi)
    mkdir -p "$deps/build/sodium"
    (cd "$deps/build/sodium" &&
        emconfigure "$src/configure" --host=wasm32-unknown-emscripten --prefix="$prefix" --disable-shared --enable-static --without-pthreads \
            --disable-ssp --disable-asm --disable-pie &&
        emmake make -j"$jobs" && emmake make install)
}
# ICU: its data tools run natively, so a native build comes first; the library for the browser
# is then cross-built against it. The data is a separate archive, filtered later.
build_icu() {
    local src
    src=$(fetch icu)
    mkdir -p "$deps/build/icu-native" "$deps/build/icu-wasm"
    (cd "$deps/build/icu-native" &&
        "$src/source/configure" --disable-tests --disable-samples --disable-extras --disable-icuio --disable-layoutex \
            --with-data-packaging=archive >/dev/null &&
        # The data step writes its lists into out/tmp before any rule makes that folder.
        mkdir -p data/out/tmp data/out/build &&
        make -j"$jobs")
    # ICU's config.sub knows no emscripten; the host's name only picks ICU's make fragment
    # (Linux's, which fits), the compilers are emconfigure's.
    (cd "$deps/build/icu-wasm" &&
        emconfigure "$src/source/configure" --host=i686-pc-linux-gnu --prefix="$prefix" \
            --with-cross-build="$deps/build/icu-native" --enable-static --disable-shared --disable-tools \
            --disable-tests --disable-samples --disable-extras --disable-icuio --disable-layoutex \
            --with-data-packaging=archive &&
        emmake make -j"$jobs" && emmake make install)
}
# The header-only libraries, taken from the native -dev packages.
build_headers() {
    mkdir -p "$prefix/include"
    for d in fmt spdlog nlohmann CLI; do cp -r "/usr/include/$d" "$prefix/include/"; done
}

# Independent chains build side by side (their configure steps run one check at a time);
# make's jobs are shared out between them.
chain_jobs=$(( jobs > 3 ? jobs / 3 : 1 ))
if [[ ${#only_steps[@]} -gt 0 ]]; then
    for s in "${only_steps[@]}"; do step "$s" "build_$s"; done
    exit 0
fi
step headers build_headers
pids=()
( jobs=$chain_jobs; step sdl2 build_sdl2 ) & pids+=($!)
( jobs=$chain_jobs; step zlib build_zlib; step png build_png; step freetype build_freetype; step sqlite build_sqlite;
  step sodium build_sodium ) & pids+=($!)
( jobs=$chain_jobs; step icu build_icu ) & pids+=($!)
for p in "${pids[@]}"; do wait "$p" || exit 1; done
pids=()
( step ttf build_ttf ) & pids+=($!)
( step image build_image ) & pids+=($!)
( step mixer build_mixer ) & pids+=($!)
for p in "${pids[@]}"; do wait "$p" || exit 1; done

# ---- the page's files: fonts cut down to the characters the game writes, ICU's data to what
# it formats. Both are part of the first load over the wire.
files="$out/files"
mkdir -p "$files/fonts/dejavu" "$files/fonts/noto" "$files/fonts/vlgothic" "$files/icu"

# Every character of the sources, the translations and the machine files, plus the printable
# ASCII and Latin, Greek and Cyrillic letters a player's own text may hold.
collect_chars() {
    python3 - "$here" "$1" <<'PY'
import pathlib, sys
root = pathlib.Path(sys.argv[1])
seen = set(chr(c) for c in range(0x20, 0x7f))
for lo, hi in ((0xa0, 0x24f), (0x370, 0x3ff), (0x400, 0x4ff), (0x2000, 0x206f), (0x20a0, 0x20bf)):
    seen.update(chr(c) for c in range(lo, hi + 1))
for folder in ("platform", "core", "games", "services", "i18n", "app", "assets"):
    for p in (root / folder).rglob("*"):
        if p.suffix in (".cpp", ".h", ".json", ".svg", ".txt"):
            seen.update(p.read_text(encoding="utf-8", errors="ignore"))
seen.discard("\n")
pathlib.Path(sys.argv[2]).write_text("".join(sorted(seen)), encoding="utf-8")
PY
}

make_fonts() {
    local chars="$deps/chars.txt"
    local t=/usr/share/fonts/truetype
    pyftsubset "$t/dejavu/DejaVuSans.ttf" --text-file="$chars" --output-file="$files/fonts/dejavu/DejaVuSans.ttf"
    pyftsubset "$t/dejavu/DejaVuSans-Bold.ttf" --text-file="$chars" --output-file="$files/fonts/dejavu/DejaVuSans-Bold.ttf"
    pyftsubset "$t/vlgothic/VL-PGothic-Regular.ttf" --text-file="$chars" \
        --output-file="$files/fonts/vlgothic/VL-PGothic-Regular.ttf"
    pyftsubset "$t/noto/NotoColorEmoji.ttf" --text-file="$chars" --output-file="$files/fonts/noto/NotoColorEmoji.ttf"
}

# ICU's data for the game's languages (and their regional variants) and the kinds it reads:
# locale data, currencies, calendars and time zones; no collation, break rules, transliterators.
make_icu_data() {
    local native="$deps/build/icu-native"
    local icupkg=(env LD_LIBRARY_PATH="$native/lib" "$native/bin/icupkg")
    local full
    full=$(find "$prefix/share/icu" -name 'icudt*l.dat' | head -1)
    [[ -n "$full" ]] || full=$(find "$(fetch icu)/source/data/in" -name 'icudt*l.dat' | head -1)
    local langs="en cs da de el es et fi fr hu it ja lt lv nb no nn pl pt ro ru sv tr uk"
    "${icupkg[@]}" -l "$full" | python3 -c '
import sys
langs = set(sys.argv[1].split())
shared = {"root", "pool", "res_index", "supplementalData", "likelySubtags", "metadata", "metaZones",
          "timezoneTypes", "windowsZones", "zoneinfo64", "numberingSystems", "icuver", "icustd",
          "currencyNumericCodes", "keyTypeData", "dayPeriods", "pluralRanges", "plurals", "genderList",
          "grammaticalFeatures", "tzdbNames", "units", "langInfo"}
for item in sys.stdin.read().split():
    folder, _, name = item.rpartition("/")
    if folder in ("coll", "brkitr", "translit", "rbnf", "lang", "region", "unit") or name.endswith((".cnv", ".spp", ".cfu")):
        print(item)
    elif name.endswith(".res") and name[:-4] not in shared and name[:-4].split("_")[0] not in langs:
        print(item)
' "$langs" >"$deps/icu-drop.txt"
    "${icupkg[@]}" -r "$deps/icu-drop.txt" "$full" "$files/icu/$(basename "$full")"
}

# The characters are gathered on every run (a second or so): a text that brings a new one
# (a mark, a translation) cuts the fonts again, where a cached cut would draw it as nothing.
collect_chars "$deps/chars.new"
if ! cmp -s "$deps/chars.new" "$deps/chars.txt"; then
    mv "$deps/chars.new" "$deps/chars.txt"
    rm -f "$deps/fonts.done"
else
    rm -f "$deps/chars.new"
fi
step fonts make_fonts
step icudata make_icu_data

# ---- the game
game="$out/game"
echo "web.sh: building the game (log: $out/game.log)"
if ! { emcmake cmake -S "$here" -B "$game" -DCMAKE_BUILD_TYPE=Release -DCASINO_TESTS=OFF -DCASINO_BENCH=OFF \
        -DCASINO_WEB_DEPS="$prefix" -DCASINO_WEB_FILES="$files" -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$out" &&
       cmake --build "$game" -j"$jobs"; } >"$out/game.log" 2>&1; then
    grep -E "error" -A3 "$out/game.log" | head -60 >&2 || true
    echo "web.sh: the game's build failed; the whole log is in $out/game.log" >&2
    exit 1
fi

# ---- the page around it: the shell, the manifest, the icons and the service worker, which
# keeps every file of this build under a name of its own.
web_src="$here/platform/web"
cp "$web_src/index.html" "$web_src/manifest.webmanifest" "$out/"
for size in 192 512; do
    [[ "$out/icon-$size.png" -nt "$web_src/icon.svg" ]] || rsvg-convert -w "$size" -h "$size" "$web_src/icon.svg" -o "$out/icon-$size.png"
done
cp "$out/icon-512.png" "$out/icon-maskable-512.png"
page_files=(./ index.html manifest.webmanifest icon-192.png icon-512.png icon-maskable-512.png casino.js casino.wasm casino.data)
version=$(cd "$out" && cat index.html casino.js casino.wasm casino.data | sha256sum | cut -c1-16)
list=$(printf '"%s",' "${page_files[@]}")
sed -e "s/@CASINO_WEB_VERSION@/$version/" -e "s|@CASINO_WEB_FILES@|[${list%,}]|" "$web_src/sw.js" >"$out/sw.js"
echo "web.sh: built $out (page index.html, harness casino-cli.js)"

if [[ $serve -eq 1 ]]; then
    echo "web.sh: serving $out at http://127.0.0.1:$port/ (Ctrl-C ends)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out"
fi
