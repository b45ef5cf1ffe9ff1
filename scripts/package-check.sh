#!/usr/bin/env bash
# CI's package stage: builds the Debian package, installs it with apt-get as a hospital's IT
# department would, and with nothing but the installed programs writes a small demo, exports
# a printout, finds a data link in the user's folder, starts and quits the client offscreen;
# then removes the package and checks it is gone.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
apt_get() {
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -y -qq "$@"
}

deb="$("$root/scripts/package.sh" | tail -n 1)"
echo "package-check: $(basename "$deb")"
dpkg-deb -I "$deb" | grep -E '^ (Package|Version|Depends|Recommends):'
apt_get install "$deb" >/dev/null
installed=yes
remove() {
  if [ "$installed" = yes ]; then
    apt_get remove orbista-finance >/dev/null || true
  fi
}
trap remove EXIT

work="$(mktemp -d)"
trap 'remove; rm -rf "$work"' EXIT
cd "$work"
# From here on only what the package installed: no build folder on the path.
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
export XDG_CONFIG_HOME="$work/config"
[ "$(command -v orbista-finance)" = /usr/bin/orbista-finance ]
[ "$(command -v orbista-admin)" = /usr/bin/orbista-admin ]
orbista-finance --version
orbista-admin --version

orbista-admin demo "$work/demo" --days 3 --end 2026-11-30 >/dev/null
cd "$work/demo"
orbista-admin export --list >printouts.txt
grep -q '^Tfrmmz_query_cost_total' printouts.txt
# The operator's password is asked for only where the export requires one.
ORBISTA_PASSWORD=1001 orbista-admin export Tfrmmz_query_cost_total d \
  --from 2026-11-28 --to 2026-11-30 --set mode=whole --operator 1001 --pdf 收入统计明细.pdf
[ "$(head -c 5 收入统计明细.pdf)" = "%PDF-" ]
grep -q '"screen":"Tfrmmz_query_cost_total"' orbista-print.log

# The client started where its data link is, as ./run.sh starts it; it quits once connected.
QT_QPA_PLATFORM=offscreen ORBISTA_QUIT_AFTER_MS=60000 orbista-finance
# Started elsewhere, as the menu starts it: the data link in the user's folder serves.
mkdir -p "$XDG_CONFIG_HOME/orbista-finance"
printf '[oledb]\r\nProvider=SQLite;Data Source=%s\r\n' "$work/demo/orbista.db" \
  >"$XDG_CONFIG_HOME/orbista-finance/orbista.udl"
cd "$work"
QT_QPA_PLATFORM=offscreen ORBISTA_QUIT_AFTER_MS=60000 orbista-finance
echo "package-check: the installed client started and quit"

apt_get remove orbista-finance >/dev/null
installed=no
for f in /usr/bin/orbista-finance /usr/bin/orbista-admin \
  /usr/share/applications/orbista-finance.desktop; do
  if [ -e "$f" ]; then
    echo "package-check: $f is still there after removal" >&2
    exit 1
  fi
done
echo "package-check: installed, used and removed cleanly"
