// SPDX-License-Identifier: GPL-3.0-or-later
// Points this process and every program it starts at a home, caches and runtime folder inside
// the given folder, whatever the caller's home holds or lets be written.
import { mkdirSync } from 'node:fs';
import path from 'node:path';

export function enterOwnHome(folder) {
    const home = path.join(folder, 'home');
    const settings = { HOME: home, XDG_CACHE_HOME: path.join(home, '.cache'),
        XDG_CONFIG_HOME: path.join(home, '.config'), XDG_DATA_HOME: path.join(home, '.local', 'share') };
    for (const [name, value] of Object.entries(settings)) {
        mkdirSync(value, { recursive: true });
        process.env[name] = value;
    }
    process.env.XDG_RUNTIME_DIR = path.join(folder, 'runtime');
    mkdirSync(process.env.XDG_RUNTIME_DIR, { mode: 0o700 });
}
