#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
// nalvor-cli's subcommands that need no Qt (FileSubcommands in src/cli) on the page's
// WebAssembly module: node web/nalvor-node.mjs train PATRONES -o PESOS --seed N …
import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
// Beside this file in the built page, else where scripts/web.sh builds it.
const candidates = [path.join(here, 'nalvor.js'), path.join(here, '..', 'build-web', 'web', 'nalvor.js')];
const modulePath = candidates.find((candidate) => existsSync(candidate));
if (!modulePath) {
    process.stderr.write('nalvor-node: falta nalvor.js; se construye con scripts/web.sh\n');
    process.exit(1);
}
const createNalvor = createRequire(import.meta.url)(modulePath);

const out = [];
const err = [];
const nalvor = await createNalvor({
    print: (line) => out.push(line),
    printErr: (line) => err.push(line),
});
// The whole host file system under /host, and the current folder as the module's, so that
// relative paths mean what they mean here and absolute ones are moved under /host.
const host = '/host';
nalvor.FS.mkdir(host);
nalvor.FS.mount(nalvor.NODEFS, { root: '/' }, host);
nalvor.FS.chdir(host + process.cwd());
const words = process.argv.slice(2).map((word) => (path.isAbsolute(word) ? host + word : word));
const code = nalvor.callMain(words);
// Messages name the files as they were given.
const hostPath = (line) => line.split(host + '/').join('/');
for (const line of out) process.stdout.write(line + '\n');
for (const line of err) process.stderr.write(hostPath(line) + '\n');
process.exitCode = code;
