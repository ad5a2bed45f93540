#!/usr/bin/env bash
# Installs the Debian 12 packages the engine builds and tests with.
# Idempotent: asks apt only for what is missing, and refreshes the package lists only then.
set -euo pipefail

packages=(
	build-essential g++ cmake ninja-build ccache pkg-config
	libgtest-dev libgmock-dev googletest libbenchmark-dev
	clang libclang-rt-14-dev
	libicu-dev
	zlib1g-dev libzstd-dev libbrotli-dev libminizip-dev
	libmbedtls-dev
	libpng-dev
)

missing=()
for p in "${packages[@]}"; do
	if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
		missing+=("$p")
	fi
done

if [ ${#missing[@]} -eq 0 ]; then
	exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
	SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
