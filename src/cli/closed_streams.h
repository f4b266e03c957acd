// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

// The standard streams the shell left closed, as "<&-" and ">&-" do.
struct ClosedStreams
{
    bool input = false;
    bool output = false;
};

// Finds them; called first, before the program opens any file. Closed standard output and
// error are then taken by /dev/null opened for reading only, so that no file the program opens
// gets their numbers and, with them, its output or its messages, while a write there still
// fails as on a closed descriptor. Standard input is left free: it is read only through
// DescriptorInput, told that it was closed, and /dev/stdin then names no file rather than an
// empty one.
ClosedStreams FindClosedStreams();

} // namespace nalvor
