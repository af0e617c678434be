# SPDX-License-Identifier: MIT
# A hostile terminal's answers at start-up: the game lives on in bounded memory, and no answer
# is taken for a key.
exec python3 "$(dirname "$0")/hostile_terminal_pty.py" --bztrd "${1:?usage: $0 BZTRD DATA_DIR}" --data "${2:?usage: $0 BZTRD DATA_DIR}"
