#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
// nalvor-cli's subcommands that need no Qt (FileSubcommands in src/cli) on the page's
// WebAssembly module: node web/nalvor-node.mjs train PATRONES -o PESOS --seed N …
import { existsSync, fstatSync, readFileSync, readSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// The name its messages and its help call it by, as it is invoked.
const program = 'nalvor-node.mjs';
const here = path.dirname(fileURLToPath(import.meta.url));
// Beside this file in the built page, else where scripts/web.sh builds it.
const candidates = [path.join(here, 'nalvor.js'), path.join(here, '..', 'build-web', 'web', 'nalvor.js')];
const modulePath = candidates.find((candidate) => existsSync(candidate));
if (!modulePath) {
    process.stderr.write(`${program}: falta nalvor.js; se construye con scripts/web.sh\n`);
    process.exit(1);
}
const createNalvor = createRequire(import.meta.url)(modulePath);

const out = [];
const err = [];
const nalvor = await createNalvor({
    thisProgram: program,
    print: (line) => out.push(line),
    printErr: (line) => err.push(line),
});
const { FS } = nalvor;

// Node opens /dev/null for reading and writing on a standard descriptor that the shell left
// closed, before any script runs; a shell's "</dev/null" opens it for reading only.
function standardInputClosed() {
    try {
        const nothing = statSync('/dev/null');
        const input = fstatSync(0);
        const access = Number.parseInt(readFileSync('/proc/self/fdinfo/0', 'utf8').match(/^flags:\s*(\d+)/m)[1], 8) & 3;
        return input.isCharacterDevice() && input.rdev === nothing.rdev && access === 2;
    } catch {
        return false;
    }
}
// The module reads standard input through its descriptor 0, which here reads Node's descriptor
// 0 byte for byte and fails with its reason, as nalvor-cli's read does; closed where it was.
FS.close(FS.getStream(0));
if (!standardInputClosed()) {
    const device = FS.makedev(64, 0);
    FS.registerDevice(device, {
        read: (stream, buffer, offset, length) => {
            try {
                return readSync(0, buffer, offset, length, null);
            } catch (failure) {
                throw new FS.ErrnoError(nalvor.NODEFS.convertNodeCode(failure));
            }
        },
    });
    FS.mkdev('/dev/entrada', 0o444, device);
    FS.open('/dev/entrada', 'r');
}
// The whole host file system under /host, and the current folder as the module's, so that
// relative paths mean what they mean here and absolute ones are moved under /host: a word that
// is a path, and the path in -oFILE and --option=FILE.
const host = '/host';
FS.mkdir(host);
FS.mount(nalvor.NODEFS, { root: '/' }, host);
FS.chdir(host + process.cwd());
function hostWord(word) {
    const attached = word.match(/^(-o|--[a-z-]+=)(\/.*)$/);
    if (attached) {
        return attached[1] + host + attached[2];
    }
    return path.isAbsolute(word) ? host + word : word;
}
const code = nalvor.callMain(process.argv.slice(2).map(hostWord));
// Messages name the files as they were given.
const hostPath = (line) => line.split(host + '/').join('/');
// A reader that has gone, as `… | head -1`, is no failure: the rest is not wanted.
process.stdout.on('error', (failure) => {
    if (failure.code !== 'EPIPE') {
        throw failure;
    }
    process.exit(code);
});
process.stdout.write(out.map((line) => line + '\n').join(''));
for (const line of err) process.stderr.write(hostPath(line) + '\n');
process.exitCode = code;
