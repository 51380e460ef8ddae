# Sourced by scripts/play and scripts/test: installs the Debian packages that are missing, quietly.
# Usage: glidepot_need pkg...   (installs only what dpkg does not already have)
glidepot_need() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}" >&2
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq >/dev/null
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

GLIDEPOT_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config nlohmann-json3-dev libglm-dev googletest libgtest-dev libbenchmark-dev libglfw3-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libopenal-dev libstb-dev xvfb xauth libx11-dev)
GLIDEPOT_FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# The web build (Emscripten; zopfli for the site's .gz files) and its browser tests (node, npm for
# playwright-core, Debian's Chromium). A node from elsewhere (NodeSource) brings its own npm.
GLIDEPOT_WEB_PACKAGES=(emscripten nodejs chromium python3 zopfli)
command -v npm >/dev/null 2>&1 || GLIDEPOT_WEB_PACKAGES+=(npm)

# The web build's own tools from npm (terser, app/web/package.json). Without them the build still works,
# with a larger loader script, so a failed install only warns.
glidepot_web_tools() {
    npm install --prefix app/web --no-audit --no-fund --prefer-offline --loglevel=error >/dev/null ||
        echo "warning: npm install in app/web failed: the web build goes on without terser" >&2
}
