# Sourced by run.sh and test.sh: installs the Debian packages that are
# missing, with one apt-get update, and nothing when all are there.
ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  # After sudo, whose env_reset would drop a variable set before it.
  local apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Missing packages (${missing[*]}): run as root or install sudo." >&2; return 1; }
    apt=(sudo "${apt[@]}")
  fi
  echo "Installing ${missing[*]}"
  local deadline=$((SECONDS + 300))
  apt_get_when_free "$deadline" "${apt[@]}" update &&
    apt_get_when_free "$deadline" "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
}

# Runs the apt-get command line "$2"... and, while it fails because another
# apt or dpkg holds a lock (an automatic upgrade after boot, say), runs it
# again until the deadline $1 (in bash's SECONDS). apt-get waits for dpkg's
# lock by itself, given the time; the locks of the package lists and of the
# downloads make it fail at once.
apt_get_when_free() {
  local deadline=$1
  shift
  until "$@" -o DPkg::Lock::Timeout=$((deadline > SECONDS ? deadline - SECONDS : 0)); do
    [ "$SECONDS" -lt "$deadline" ] && apt_locked || return 1
    echo "Waiting for another apt or dpkg to finish..." >&2
    sleep 5
  done
}

# Whether a process holds one of apt's or dpkg's locks: /proc/locks names
# the locked files by inode.
apt_locked() {
  local file inode
  for file in /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock \
    /var/cache/apt/archives/lock; do
    inode=$(stat -c %i "$file" 2>/dev/null) && grep -q ":$inode " /proc/locks && return 0
  done
  return 1
}

# What building the game needs.
PLOMIX_BUILD_PACKAGES=(g++ make cmake qt6-base-dev)
