#!/usr/bin/env bash
# Usage: scripts/npm_fetch.sh PACKAGE@VERSION SHA256
# Fetches one package tarball from the npm registry with `npm pack` into
# third_party/downloads/ (kept, so later runs fetch nothing), checks its
# SHA-256 and prints the tarball's path. A tarball with another checksum is
# removed and the script fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
package=$1
want=$2
dir="$root/third_party/downloads"
mkdir -p "$dir"

# npm pack names scoped packages @scope/name as scope-name-version.tgz.
name=${package%@*}
version=${package##*@}
file="$dir/$(echo "${name#@}" | tr / -)-$version.tgz"

check() { [[ -f "$file" ]] && [[ $(sha256sum "$file" | cut -d' ' -f1) == "$want" ]]; }

if ! check; then
    rm -f "$file"
    if ! command -v npm >/dev/null; then
        # Only machines without any Node.js need Debian's npm.
        sudo=""
        [[ $(id -u) -eq 0 ]] || sudo="sudo"
        DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq npm >&2
    fi
    echo "npm_fetch: fetching $package" >&2
    (cd "$dir" && npm pack --silent "$package" >/dev/null)
    if ! check; then
        got=$( [[ -f "$file" ]] && sha256sum "$file" | cut -d' ' -f1 || echo "no file")
        rm -f "$file"
        echo "npm_fetch: checksum mismatch for $package: expected $want, got $got" >&2
        exit 1
    fi
fi
echo "$file"
