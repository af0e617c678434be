// SPDX-License-Identifier: MIT
// Keeping the file-size limit's signal from ending the program.
#pragma once

// From now on, for the rest of the program, a write past the file-size limit (ulimit -f) fails
// with EFBIG, which the game reports as "Disk full", instead of the limit's signal ending the
// program: whatever it writes (a save, a recording, a screenshot, its standard error).
void ignoreFileSizeSignal();
