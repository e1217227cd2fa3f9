#!/usr/bin/env bash
# End-to-end: the real program on an X server of its own (Xvfb) under a
# window manager (openbox), watched and driven from outside as a player
# would: the title window, then the game window with its board, two groups
# clicked away, the About box opened and closed by keyboard, and the window
# closed through the window manager, after which the program must exit with 0.
#
# Usage: startup.sh PATH-TO-PLOMIX PATH-TO-MARBLES.BMP
# Needs Xvfb, openbox, xdotool, xwininfo, xprop and ImageMagick.
set -uo pipefail

plomix=${1:?usage: startup.sh PATH-TO-PLOMIX PATH-TO-MARBLES.BMP}
strip=${2:?usage: startup.sh PATH-TO-PLOMIX PATH-TO-MARBLES.BMP}

for tool in Xvfb openbox xdotool xwininfo xprop import convert md5sum; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done
[ -x "$plomix" ] || { echo "FAIL: $plomix is not an executable" >&2; exit 1; }
[ -r "$strip" ] || { echo "FAIL: cannot read $strip" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/plomix-e2e.XXXXXX")
mkdir -m 700 "$work/runtime" "$work/config"
export XDG_RUNTIME_DIR=$work/runtime
export XDG_CONFIG_HOME=$work/config  # openbox then reads the system's rc.xml
unset WAYLAND_DISPLAY

xvfb_pid='' wm_pid='' app_pid='' failed=1
cleanup() {
  local pid
  for pid in "$app_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  if [ "$failed" = 0 ]; then rm -rf "$work"; else echo "Files of this run kept in $work" >&2; fi
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${DISPLAY:-}" ]; then
    import -silent -window root "$work/failure.png" 2>/dev/null &&
      echo "The screen at the failure: $work/failure.png" >&2
    echo "Windows on the screen:" >&2
    xdotool search --onlyvisible --name '.' 2>/dev/null | while read -r w; do
      echo "  $w '$(xdotool getwindowname "$w" 2>/dev/null)'" >&2
    done
  fi
  [ -s "$work/plomix.log" ] && { echo "--- what the program printed:" >&2; cat "$work/plomix.log" >&2; }
  exit 1
}

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# wait_for SECONDS DESCRIPTION COMMAND...: runs COMMAND every 50 ms until it
# succeeds; fails the test with DESCRIPTION when the time is up.
wait_for() {
  local limit=$(( $(now_ms) + $1 * 1000 )) what=$2
  shift 2
  until "$@"; do
    [ "$(now_ms)" -lt "$limit" ] || fail "timed out waiting for $what"
    sleep 0.05
  done
}

# The first visible window whose name matches the regular expression; empty if none.
visible_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
have_window() { [ -n "$(visible_window "$1")" ]; }
no_window() { [ -z "$(visible_window "$1")" ]; }

# Inner size of a window as "WIDTHxHEIGHT".
inner_size() {
  xwininfo -id "$1" | awk '/^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print w "x" h}'
}

program_running() { kill -0 "$app_pid" 2>/dev/null; }

# Whether openbox has taken the window in (its state and frame set), holds it
# active, and the server's input focus is in it.
focused() {
  local state active focus
  state=$(xprop -id "$1" WM_STATE _NET_FRAME_EXTENTS 2>/dev/null) || return 1
  [[ "$state" == *"window state: Normal"* && "$state" == *"_NET_FRAME_EXTENTS(CARDINAL) ="* ]] || return 1
  active=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-fA-F]*\).*/\1/p')
  [ -n "$active" ] && (( active == $1 )) || return 1
  focus=$(xdotool getwindowfocus 2>/dev/null) && [ "$focus" = "$1" ]
}

# press WINDOW KEYS WHAT: a key goes to the window that has the focus, and
# Alt+F4 closes the one that openbox holds active; so the keys go only once
# the window has both.
press() {
  xdotool windowactivate "$1" 2>/dev/null  # openbox focuses a new window itself; this asks again
  wait_for 20 "$3 to have the focus" focused "$1"
  xdotool key --clearmodifiers "$2" || fail "xdotool could not press $2"
}

# Whether a window, its frame included, is in the middle of the screen
# (to a pixel: odd leftovers round down); says where it is otherwise.
centred() {
  local info extents x y w h l r t b
  info=$(xwininfo -id "$1") || return 1
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  w=$(awk '/^ *Width:/ {print $2}' <<<"$info")
  h=$(awk '/^ *Height:/ {print $2}' <<<"$info")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
  [ -n "$extents" ] || return 1
  IFS=, read -r l r t b <<<"$extents"
  local outer_x=$(( x - l )) outer_y=$(( y - t )) outer_w=$(( w + l + r )) outer_h=$(( h + t + b ))
  local want_x=$(( (screen_w - outer_w) / 2 )) want_y=$(( (screen_h - outer_h) / 2 ))
  where="frame at $outer_x,$outer_y size ${outer_w}x$outer_h; centred would be $want_x,$want_y"
  (( outer_x - want_x <= 1 && want_x - outer_x <= 1 && outer_y - want_y <= 1 && want_y - outer_y <= 1 ))
}

# --- the X server and the window manager --------------------------------

exec {display_fd}>"$work/display"
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp -noreset \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec {display_fd}>&-
wait_for 20 "Xvfb to report its display number" grep -q '^[0-9][0-9]*$' "$work/display"
display=$(head -n 1 "$work/display")
export DISPLAY=:$display

# The first key sent through the XTEST extension switches the server's
# keyboard to the XTEST device, and every client is told that the keyboard
# map changed. Openbox then drops its key bindings and grabs them again, and
# a key that comes meanwhile is lost. Make that switch now, before openbox is
# there to be told.
xdotool key Shift_L || fail "xdotool could not press a key"

# Openbox takes the screen early in its start-up and runs the --startup
# command at its end. Events that come in between can wait unhandled until a
# later one arrives: a window mapped then may never be taken in. So the
# program starts only once that command has run.
openbox --startup "touch '$work/openbox-started'" >"$work/openbox.log" 2>&1 &
wm_pid=$!
wm_started() { kill -0 "$wm_pid" 2>/dev/null || fail "openbox ended at its start"; [ -e "$work/openbox-started" ]; }
wait_for 20 "openbox to finish its start-up" wm_started
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
  fail "openbox finished its start-up without taking the screen"
screen_w=$(xwininfo -root | awk '/^ *Width:/ {print $2}')
screen_h=$(xwininfo -root | awk '/^ *Height:/ {print $2}')

# The sprites as the program's strip holds them: image k at x = 31k.
convert "$strip" -crop 31x31 +repage +adjoin -depth 8 "rgb:$work/sprite-%d.rgb" ||
  fail "cannot cut $strip into sprites"
declare -A sprite_of  # md5 of a sprite's pixels -> its index
for k in 0 1 2 3 4 5 6 7 8 9; do
  sum=$(md5sum <"$work/sprite-$k.rgb" | cut -d' ' -f1)
  [ -z "${sprite_of[$sum]:-}" ] || fail "sprites $k and ${sprite_of[$sum]} of $strip are the same picture"
  sprite_of[$sum]=$k
done

# --- the title window -----------------------------------------------------

start=$(now_ms)
QT_QPA_PLATFORM=xcb "$plomix" >"$work/plomix.log" 2>&1 &
app_pid=$!

# Until the game window shows, the title window is the only one of the program.
splash_up() { program_running || fail "the program ended during start-up"; have_window '^Form1$'; }
wait_for 10 "the title window" splash_up
splash=$(visible_window '^Form1$')
seen_splash=$(now_ms)
[ "$(inner_size "$splash")" = 509x339 ] || fail "the title window is $(inner_size "$splash"), not 509x339"
extents=$(xprop -id "$splash" _NET_FRAME_EXTENTS)
[[ "$extents" == *"= 0, 0, 0, 0" ]] || fail "the title window has a frame: $extents"
xprop -id "$splash" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_SPLASH ||
  fail "the title window is not a splash window (it would show in the task bar)"
where=''
centred "$splash" || fail "the title window is not in the middle of the screen: $where"

# While it stays, no game window may show. The game window is looked for
# first: the title can go and the game window come between two looks, but a
# title still up after a game window was seen means both were up at once.
while :; do
  game_seen=no
  have_window '^P L O M I X' && game_seen=yes
  have_window '^Form1$' || break
  [ "$game_seen" = no ] || fail "the game window showed while the title window was up"
  [ $(( $(now_ms) - start )) -lt 15000 ] || fail "the title window is still up after 15 s"
  program_running || fail "the program ended while the title window was up"
  sleep 0.05
done
splash_gone=$(now_ms)

# --- the game window ------------------------------------------------------

wait_for 10 "the game window 'P L O M I X - Score: 0'" have_window '^P L O M I X - Score: 0$'
game=$(visible_window '^P L O M I X - Score: 0$')
shown=$(now_ms)
no_window '^Form1$' || fail "the title window is back"
(( shown - start >= 2900 )) ||
  fail "the game window showed $(( shown - start )) ms after the start, before the title's 3 s"
echo "title window seen $(( seen_splash - start )) ms after the start, gone after" \
  "$(( splash_gone - start )) ms; game window after $(( shown - start )) ms"

size=$(inner_size "$game")
width=${size%x*} height=${size#*x}
[ "$width" = 372 ] || fail "the game window is $width pixels wide inside, not 372"
menu=$(( height - 372 ))
(( menu > 0 && menu < 80 )) ||
  fail "the game window is $height pixels high inside: no room for a menu bar above a 372-pixel board"
# The window manager adds its frame after the window shows, and the window
# centres itself again then.
where=''
limit=$(( $(now_ms) + 5000 ))
until centred "$game"; do
  [ "$(now_ms)" -lt "$limit" ] || fail "the game window is not in the middle of the screen: $where"
  sleep 0.05
done

# shot NAME: the board (the bottom 372 rows of the window) cut into 144
# cells, NAME-000.rgb .. NAME-143.rgb, row by row.
shot() {
  import -silent -window "$game" "$work/$1.png" || fail "cannot take a screenshot of the game window"
  convert "$work/$1.png" -crop "372x372+0+$menu" +repage -crop 31x31 +repage +adjoin -depth 8 \
    "rgb:$work/$1-%03d.rgb" || fail "cannot cut the screenshot $1 into cells"
}
# cells NAME: the sprite index (0..9) of each cell, or -1 where it is no
# sprite, into the array cell[].
cells() {
  local i=0 sum rest
  cell=()
  while read -r sum rest; do
    cell[i]=${sprite_of[$sum]:--1}
    i=$(( i + 1 ))
  done < <(md5sum "$work/$1"-[0-9][0-9][0-9].rgb)
  (( i == 144 )) || fail "the screenshot $1 gave $i cells, not 144"
}
caption() { xdotool getwindowname "$game" 2>/dev/null; }
caption_is() { [ "$(caption)" = "$1" ]; }

# The first board: every cell one of the five unmarked sprites. The window
# can show before its first paint has reached the screen.
first_board() {
  local i
  shot first
  cells first
  for (( i = 0; i < 144; i++ )); do
    (( cell[i] >= 0 && cell[i] % 2 == 0 )) || { bad_cell=$i; return 1; }
  done
}
limit=$(( $(now_ms) + 10000 ))
until first_board; do
  [ "$(now_ms)" -lt "$limit" ] ||
    fail "cell $(( bad_cell % 12 )),$(( bad_cell / 12 )) of the first board is not an unmarked marble of the strip"
  sleep 0.1
done

click_cell() {  # column row button
  xdotool mousemove --window "$game" $(( 31 * $1 + 15 )) $(( menu + 31 * $2 + 15 )) click "${3:-1}" ||
    fail "xdotool could not click cell $1,$2"
}

# Qt sets the window's _NET_WM_USER_TIME when it takes a press from the
# server, and it takes them in order, each after the one before has been
# dealt with. So once a press that the game ignores (the middle button) has
# changed it, every press before it has run to its end.
user_time() { xprop -id "$game" _NET_WM_USER_TIME 2>/dev/null | sed -n 's/.* = //p'; }
user_time_is_not() { local now; now=$(user_time) && [ -n "$now" ] && [ "$now" != "$1" ]; }
caught_up() {
  local before
  before=$(user_time)
  click_cell 6 6 2
  wait_for 20 "the program to take a press of the middle button" user_time_is_not "$before"
}

# One turn: find two neighbouring cells of one colour, mark their group,
# check the marks on the screen, remove it and check the score.
score=0
play_turn() {
  local name=$1 i c r pick=-1
  for (( i = 0; i < 144 && pick < 0; i++ )); do
    c=$(( i % 12 )) r=$(( i / 12 ))
    (( cell[i] >= 0 )) || continue
    if (( c < 11 )) && (( cell[i] == cell[i + 1] )); then pick=$i; fi
    if (( r < 11 )) && (( cell[i] == cell[i + 12] )); then pick=$i; fi
  done
  (( pick >= 0 )) || fail "$name: no two neighbouring marbles of one colour on the board"
  c=$(( pick % 12 )) r=$(( pick / 12 ))
  local sprite=${cell[pick]}

  click_cell "$c" "$r"
  local limit=$(( $(now_ms) + 10000 ))
  while :; do
    shot marked
    cells marked
    (( cell[pick] == sprite + 1 )) && break
    [ "$(now_ms)" -lt "$limit" ] || fail "$name: the press on cell $c,$r did not mark its group"
    sleep 0.1
  done
  local n=0
  for (( i = 0; i < 144; i++ )); do
    (( cell[i] >= 0 && cell[i] % 2 == 1 )) || continue
    (( cell[i] == sprite + 1 )) || fail "$name: a marble of another colour is marked at cell $(( i % 12 )),$(( i / 12 ))"
    n=$(( n + 1 ))
  done
  (( n >= 2 )) || fail "$name: only $n marble marked"
  caption_is "P L O M I X - Score: $score" ||
    fail "$name: marking changed the caption to '$(caption)'"

  click_cell "$c" "$r"
  score=$(( score + n * n ))
  wait_for 10 "$name: the caption 'P L O M I X - Score: $score' after removing $n marbles" \
    caption_is "P L O M I X - Score: $score"
  # The caption changes with the first drawing of the fall: the turn has
  # begun. The board of the next turn is the one it ends with.
  caught_up
  shot settled
  cells settled
  echo "$name: removed a group of $n at cell $c,$r; score $score"
}
play_turn "first turn"
play_turn "second turn"

# --- the About box, by keyboard -------------------------------------------

# An open menu is a window of the program's class other than the game window.
menu_open() { xdotool search --onlyvisible --classname '^plomix$' 2>/dev/null | grep -qvx "$game"; }
press "$game" alt+h "the game window"
wait_for 10 "the Help menu to open after Alt+H" menu_open
xdotool key --clearmodifiers a || fail "xdotool could not press A"
wait_for 10 "the About box 'Plomix'" have_window '^Plomix$'
about=$(visible_window '^Plomix$')
[ "$about" != "$game" ] || fail "the About box is the game window"
press "$about" Return "the About box"
wait_for 10 "the About box to close after Return" no_window '^Plomix$'
program_running || fail "the program ended when the About box closed"
caption_is "P L O M I X - Score: $score" || fail "the caption after the About box is '$(caption)'"

# --- closing through the window manager ------------------------------------

press "$game" alt+F4 "the game window"
# The sanitizer build's leak check at the exit takes a while on a busy machine.
exit_by=$(( $(now_ms) + 20000 ))
while program_running; do
  [ "$(now_ms)" -lt "$exit_by" ] || fail "the program still runs 20 s after Alt+F4 closed its window"
  sleep 0.05
done
wait "$app_pid"
status=$?
app_pid=''
[ "$status" = 0 ] || fail "the program exited with status $status"

failed=0
echo "end-to-end start-up and play: passed"
