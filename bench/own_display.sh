# What the measurement scripts share: a folder of their own with a link to the pictures, and an X
# server of their own on a display number it picks itself; both go when the script ends, with the
# program the script started (pid). Source it after setting root (the project folder) and the
# folder's name prefix:  prefix=brixolor-wakes; source bench/own_display.sh
# (screen_size=WIDTHxHEIGHT for another screen than 1024x768)
folder=$(mktemp -d "/tmp/$prefix-XXXXXX")
ln -s "$root/images" "$folder/images"
xvfb=""
pid=""
cleanup() {
  set +e
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$folder"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 "${screen_size:-1024x768}x24" -nolisten tcp 3>"$folder/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$folder/display" ] && break; sleep 0.05; done
export DISPLAY=":$(tr -d '\n' <"$folder/display")"
unset WAYLAND_DISPLAY # the game on this X server, even when measured on a Wayland desktop
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
