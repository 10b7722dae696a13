# shellcheck shell=bash
# Shared by the scripts that build the project (sourced, not run).

# install_missing_packages PACKAGE...: installs those of the Debian packages
# that are not installed yet (with sudo when not root).
install_missing_packages() {
  local missing=() p sudo_cmd=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
}

# configure_build DIR CMAKE-ARG...: configures DIR from this checkout. A new
# build folder uses Ninja when it is installed: a build with nothing to do
# then takes a fraction of a second, where the Makefiles spend seconds
# visiting each of the content targets. A configured folder keeps its
# generator.
configure_build() {
  local dir=$1
  shift
  local generator=()
  if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja > /dev/null; then generator=(-G Ninja); fi
  cmake -S . -B "$dir" "${generator[@]}" "$@"
}
