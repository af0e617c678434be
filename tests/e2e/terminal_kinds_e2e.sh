# SPDX-License-Identifier: MIT
# Terminals of other kinds: the Linux console, which has only the eight normal background
# colours, and a dumb terminal, which cannot move the cursor and is refused.
source "$(dirname "$0")/e2e_lib.sh"

# The background colour codes of bright colours (SGR 100 to 107) in what the game wrote; the
# parameters of 38 and 48 (colours by number or by value) are no codes of their own.
bright_backgrounds() {
  e2e_output | grep -aoE $'\e\\[[0-9;]*m' | tr -d '\033[m' | awk -F';' '{
    for (i = 1; i <= NF; i++) {
      if ($i == 38 || $i == 48) { i += ($(i + 1) == 5) ? 2 : 4; continue }
      if ($i >= 100 && $i <= 107) n++
    }
  } END { print n + 0 }'
}

# The Linux console: the splash pictures and the menu with the eight normal backgrounds only.
e2e_begin 80 30 TERM=linux COLORTERM=
e2e_pass_start_up
e2e_line "5"
e2e_wait_end
e2e_expect_status 0
e2e_expect_sane
e2e_output | grep -qaF $'\e[4' || e2e_fail "no background colours were written at all"
[ "$(bright_backgrounds)" = 0 ] || e2e_fail "$(bright_backgrounds) bright background codes on the Linux console"
e2e_cleanup

# A dumb terminal: one line on standard error, status 1, not one escape code written.
e2e_begin 80 30 TERM=dumb
e2e_wait_end
e2e_expect_status 1
[ "$(e2e_stderr | wc -l)" = 1 ] || e2e_fail "standard error is not one line: $(e2e_stderr)"
e2e_stderr | grep -qF "cannot move the cursor" || e2e_fail "standard error does not say why: $(e2e_stderr)"
sleep 0.3
e2e_output | grep -qaF $'\e' && e2e_fail "escape codes were written to a dumb terminal"
e2e_expect_sane
e2e_done
