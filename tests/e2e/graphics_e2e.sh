# SPDX-License-Identifier: MIT
# The splash pictures pixel for pixel in xterm (sixel) and kitty on a private X server, and the
# menu after them in characters again.
exec python3 "$(dirname "$0")/graphics_xvfb.py" --bztrd "${1:?usage: $0 BZTRD DATA_DIR}" --data "${2:?usage: $0 BZTRD DATA_DIR}"
