// SPDX-License-Identifier: GPL-3.0-or-later
// The Node command on the WebAssembly module writes the same bytes as nalvor-cli: the weight
// files of train and continue, their curves, the reports of the map, and the messages
// and exit codes of failures. node tests/web/node_matches_cli.mjs NALVOR-CLI
import { execFile, execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { enterOwnHome } from './own_home.mjs';

const run = promisify(execFile);
const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const cli = path.resolve(process.argv[2]);
const nodeCommand = path.join(source, 'web', 'nalvor-node.mjs');
// Each program in a folder of its own, where the files have the same names.
const work = mkdtempSync(path.join(tmpdir(), 'nalvor-web-'));
enterOwnHome(work);
const folders = { web: path.join(work, 'web'), desktop: path.join(work, 'cli') };
mkdirSync(folders.web);
mkdirSync(folders.desktop);

// Each sample with its own shapes, seeds and schedules; airquality has missing components.
const kTrainings = [
    ['xor.in', ['--seed', '0', '--map', '1x1']],
    ['xor.in', ['--seed', '65535', '--map', '2x2', '--radius', '1', '--iterations', '1000']],
    ['colores.in', ['--seed', '1']],
    ['colores.in', ['--seed', '7', '--map', '20x20', '--radius', '20', '--learning-rate', '0.99']],
    ['iris.in', ['--seed', '2', '--map', '3x17', '--delta-iterations', '50']],
    ['iris01.in', ['--seed', '4242', '--map', '17x3', '--epsilon-iterations', '30', '--lower', '-0.99', '--upper', '0.99']],
    ['glass.in', ['--seed', '12', '--map', '8x6', '--iterations', '60']],
    ['zoo.in', ['--seed', '99', '--map', '5x9', '--lower', '0', '--upper', '0']],
    ['airquality.in', ['--seed', '3', '--map', '7x7', '--learning-rate', '0.01']],
    ['airquality.in', ['--seed', '31337', '--map', '20x1', '--iterations', '5']],
];

async function both(words) {
    const outcome = async (program, args, cwd) => {
        try {
            const { stdout, stderr } = await run(program, args, { cwd, encoding: 'buffer' });
            return { code: 0, stdout, stderr };
        } catch (failure) {
            return { code: failure.code, stdout: failure.stdout, stderr: failure.stderr };
        }
    };
    const [web, desktop] = await Promise.all([
        outcome(process.execPath, [nodeCommand, ...words], folders.web),
        outcome(cli, words, folders.desktop),
    ]);
    return { web, desktop };
}

let failures = 0;
function check(name, same, detail = '') {
    if (!same) {
        failures += 1;
        console.error(`DIFIERE ${name} ${detail}`);
    }
}

function compareOutcomes(name, { web, desktop }) {
    check(name, web.code === desktop.code, `código ${web.code} / ${desktop.code}`);
    check(name, web.stdout.equals(desktop.stdout), 'salida estándar');
    check(name, web.stderr.equals(desktop.stderr), `errores:\n${web.stderr}\n${desktop.stderr}`);
}

function compareFiles(name, file) {
    const web = path.join(folders.web, file);
    const desktop = path.join(folders.desktop, file);
    check(name, existsSync(web) && existsSync(desktop), `${file} falta`);
    if (existsSync(web) && existsSync(desktop)) {
        check(name, readFileSync(web).equals(readFileSync(desktop)), `${file} no es el mismo`);
    }
}

for (const [index, [sample, options]] of kTrainings.entries()) {
    const patterns = path.join(source, 'dat', sample);
    const name = `${sample} ${options.join(' ')}`;
    const trained = `${index}.pes`;
    compareOutcomes(name, await both(['train', patterns, '-o', trained, ...options]));
    compareFiles(name, trained);
    const continued = `${index}-continued.pes`;
    const curve = `${index}.csv`;
    compareOutcomes(name, await both(['continue', patterns, trained, '-o', continued,
        '--seed', String(index), '--iterations', '20', '--delta-iterations', '15',
        '--epsilon-iterations', '10', '--curve', curve]));
    compareFiles(`${name} continue`, continued);
    compareFiles(`${name} --curve`, curve);
    for (const report of [['winners', '--json'], ['winners'], ['activity', '--json'],
        ['quality', '--json'], ['umatrix', '--json'], ['hits', '--json']]) {
        compareOutcomes(`${name} ${report.join(' ')}`,
            await both([report[0], patterns, continued, ...report.slice(1)]));
    }
}

// Failures: a file that does not exist, a damaged one, an option out of its range.
compareOutcomes('no existe', await both(['train', 'no-existe.in', '-o', 'x.pes', '--seed', '1']));
compareOutcomes('pesos de otra forma',
    await both(['winners', path.join(source, 'dat', 'xor.in'), '0.pes']));
compareOutcomes('fuera de límites', await both(['train', path.join(source, 'dat', 'xor.in'),
    '-o', 'x.pes', '--map', '21x2', '--seed', '1']));

// Patterns on standard input, weights on standard output.
const piped = (program, args) => execFileSync(program, args,
    { cwd: work, input: readFileSync(path.join(source, 'dat', 'iris.in')) });
const words = ['train', '-', '-o', '-', '--seed', '5', '--map', '4x4'];
check('train - -o -', piped(process.execPath, [nodeCommand, ...words]).equals(piped(cli, words)));

rmSync(work, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
if (failures > 0) {
    console.error(`${failures} diferencias entre nalvor-node.mjs y nalvor-cli`);
    process.exit(1);
}
console.log(`nalvor-node.mjs y nalvor-cli coinciden en ${kTrainings.length} entrenamientos`);
