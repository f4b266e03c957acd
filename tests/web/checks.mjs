// SPDX-License-Identifier: GPL-3.0-or-later
// The browser tests' checks: each said as it passes or fails, the failures counted for the end.
export class Checks {
    failures = 0;

    // A detail of several lines is said only when the check fails.
    check(name, passed, detail = '') {
        if (!passed) {
            this.failures += 1;
            console.error(`FALLA ${name} ${detail}`);
        } else {
            console.log(`bien: ${name} ${detail.includes('\n') ? '' : detail}`);
        }
    }
}
