#!/usr/bin/env bash
# Installs what is needed, builds, writes the demo wellfile into the program
# folder when it is not there yet, and opens the viewer on it.
# Extra arguments go to the viewer (for example --editor).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$PWD/.ccache}"
# The same build as test.sh's, so running one after the other builds nothing twice.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${VT_BUILD_TYPE:-Release}" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
cmake --build build -j"$(nproc)"

home="${VELTRUM_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/veltrum}"
demo="$home/DEMO"
if [ ! -f "$demo/DEMO.hdr" ]; then
  ./build/cli/veltrum demo "$demo"
fi
./build/cli/veltrum info "$demo"

viewer=(./build/app/VT_Viewer --open "$demo" "$@")
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "${viewer[@]}"
else
  # No screen here: show the window on a virtual one and keep a picture of it.
  shot="$PWD/build/viewer.png"
  xvfb-run -a -s "-screen 0 1280x1024x24" "${viewer[@]}" --screenshot "$shot"
  echo "No display found: the viewer ran on a virtual screen; its window is in $shot"
fi
