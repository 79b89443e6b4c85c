#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The one way this project makes a fresh Debian root and runs commands in
# it, sourced by .ci/fresh_root_test (CI's roots) and ./dev (the package's
# build roots). Needs root (mmdebstrap, chroot, mount, unshare).

# The Debian mirror and the security archive this machine's own apt reads
# (its sources, in one-line or deb822 form): the fresh roots read the same.
host_mirror() {  # archive: debian or debian-security
  {
    grep -hsE '^\s*deb\s' /etc/apt/sources.list /etc/apt/sources.list.d/*.list |
      sed -E 's/\[[^]]*\]//' | awk '{ print $2 }'
    grep -hsE '^URIs:' /etc/apt/sources.list.d/*.sources | awk '{ for (i = 2; i <= NF; i++) print $i }'
  } | grep -E "/$1/?\$" | head -n1
}

# The package sources of a Debian release, as one-line sources: the release,
# its updates and its security archive; unstable alone. Unstable's Release
# file may be read past its Valid-Until date (a mirror that follows it late,
# or a snapshot of it, serves it so), as apt reads Debian's snapshots.
release_sources() {  # suite
  local suite=$1 mirror security
  mirror=$(host_mirror debian)
  security=$(host_mirror debian-security)
  [ -n "$mirror" ] || { echo "fresh root: this machine's apt sources name no Debian mirror" >&2; return 2; }
  case $suite in
    sid | unstable) echo "deb [check-valid-until=no] $mirror $suite main" ;;
    *)
      echo "deb $mirror $suite main"
      echo "deb $mirror $suite-updates main"
      [ -z "$security" ] || echo "deb $security $suite-security main"
      ;;
  esac
}

# Makes a root of SUITE at ROOT (a folder that does not exist yet, or is
# empty) from the machine's mirror, with mmdebstrap's VARIANT (minbase: the
# essential packages and apt; buildd: with build-essential). More mmdebstrap
# options (hooks) may follow. The archives this machine has fetched are
# offered first. Package scripts start no services in it. Its log goes to
# LOG; on a failure its last lines are shown, then one line.
make_fresh_root() {  # suite variant root log [mmdebstrap options...]
  local suite=$1 variant=$2 root=$3 log=$4 sources
  shift 4
  sources=$(release_sources "$suite") || return
  # A /usr merged as the release has it, where this mmdebstrap leaves that
  # to a hook.
  local merged=/usr/share/mmdebstrap/hooks/maybe-merged-usr hooks=()
  [ ! -d "$merged" ] || hooks=(--hook-dir="$merged")
  # shellcheck disable=SC2016 # mmdebstrap's hooks get the root as $1
  unshare --mount --propagation unchanged -- /bin/sh -c "$private_mounts"' exec "$@"' - \
    mmdebstrap --mode=root --variant="$variant" ${hooks[@]+"${hooks[@]}"} \
    --setup-hook='mkdir -p "$1/var/cache/apt/archives"' \
    --setup-hook='sync-in /var/cache/apt/archives/ /var/cache/apt/archives/' \
    --customize-hook='printf "#!/bin/sh\nexit 101\n" >"$1/usr/sbin/policy-rc.d"; chmod 755 "$1/usr/sbin/policy-rc.d"' \
    --customize-hook='cp /etc/resolv.conf "$1/etc/resolv.conf"' \
    "$@" "$suite" "$root" "$sources" >"$log" 2>&1 ||
    { tail -n 30 "$log" >&2; echo "FAILED: making a $variant root of Debian $suite from $(host_mirror debian) (log: $log)" >&2; return 1; }
}

# What the mount namespaces start with: no mount made in them reaches the
# machine's. Where "/" is no mount point (in a chroot, such as CI's fresh
# root, whose namespace is private already) its propagation cannot be
# changed, and need not be.
private_mounts='if mountpoint -q /; then mount --make-rprivate /; fi;'

# Runs a command in ROOT as USER (uid:gid) with a clean environment of the
# VARIABLE=VALUE words given: with /proc, /dev, terminals and shared memory
# of its own, in mount and process namespaces that end with it (and with
# them everything it started and mounted).
in_fresh_root() {  # root user environment... command...
  # shellcheck disable=SC2016 # expanded by the inner shell
  unshare --mount --propagation unchanged --pid --fork --kill-child -- /bin/bash -euc "$private_mounts"'
    root=$1 user=$2
    shift 2
    mount -t proc proc "$root/proc"
    mount --bind /sys "$root/sys"
    mount --bind /dev "$root/dev"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts"
    mount --bind "$root/dev/pts/ptmx" "$root/dev/ptmx"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    exec chroot --userspec="$user" "$root" /usr/bin/env -i "$@"
  ' in-fresh-root "$@"
}
