# SPDX-License-Identifier: MIT
# The start-up in a pseudo-terminal: the title line and the filled loading bar reach the
# terminal before the first splash picture.
exec python3 "$(dirname "$0")/start_up_pty.py" --bztrd "${1:?usage: $0 BZTRD DATA_DIR}" --data "${2:?usage: $0 BZTRD DATA_DIR}"
