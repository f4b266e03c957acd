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
// relative paths mean what they mean here and absolute ones are moved under /host: a word that
// is a path, and the path in -oFILE and --option=FILE.
const host = '/host';
nalvor.FS.mkdir(host);
nalvor.FS.mount(nalvor.NODEFS, { root: '/' }, host);
nalvor.FS.chdir(host + process.cwd());
function hostWord(word) {
    const attached = word.match(/^(-o|--[a-z-]+=)(\/.*)$/);
    if (attached) {
        return attached[1] + host + attached[2];
    }
    return path.isAbsolute(word) ? host + word : word;
}
const given = process.argv.slice(2);
const code = nalvor.callMain(given.map(hostWord));
// Messages name the files as they were given; the help names this command.
const hostPath = (line) => line.split(host + '/').join('/');
const asksForHelp = ['help', '--help', '-h'].includes(given[0])
    || (given[0] !== '--' && given.some((word) => word === '--help' || word === '-h'));
const shown = (line) => (asksForHelp ? line.split('nalvor-cli').join('nalvor-node.mjs') : line);
// A reader that has gone, as `… | head -1`, is no failure: the rest is not wanted.
process.stdout.on('error', (failure) => {
    if (failure.code !== 'EPIPE') {
        throw failure;
    }
    process.exit(code);
});
process.stdout.write(out.map((line) => shown(line) + '\n').join(''));
for (const line of err) process.stderr.write(hostPath(line) + '\n');
process.exitCode = code;
