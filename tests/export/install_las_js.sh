#!/usr/bin/env bash
# Installs the independent LAS reader the export tests check against into a
# folder of the build tree (once). Fails loudly when npm cannot install it.
set -euo pipefail
dir="$1"
if [ -f "$dir/node_modules/las-js/package.json" ]; then exit 0; fi
mkdir -p "$dir"
npm install --prefix "$dir" --no-audit --no-fund --silent las-js@3.4.2
