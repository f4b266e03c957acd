// SPDX-License-Identifier: GPL-3.0-or-later
// The Node command on the WebAssembly module writes the same bytes as nalvor-cli: the weight
// files of train and continue, their curves, the reports of the map, and the messages
// and exit codes of failures. node tests/web/node_matches_cli.mjs NALVOR-CLI
import { execFile, execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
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

// Output files named by absolute paths, in each of the forms an option takes its value, land
// where nalvor-cli writes them.
const kAbsoluteForms = [
    (file) => ['-o', file],
    (file) => [`-o${file}`],
    (file) => [`--output=${file}`],
];
for (const [index, form] of kAbsoluteForms.entries()) {
    const words = (folder) => ['train', path.join(source, 'dat', 'iris.in'), ...form(path.join(folder, `a${index}.w`)),
        `--curve=${path.join(folder, `a${index}.csv`)}`, '--seed', '9', '--map', '3x3', '--iterations', '15'];
    const [web, desktop] = await Promise.all([
        run(process.execPath, [nodeCommand, ...words(folders.web)], { cwd: work }),
        run(cli, words(folders.desktop), { cwd: work }),
    ].map((promise) => promise.then(() => 0, (failure) => failure.code)));
    check(`ruta absoluta ${form('F').join(' ')}`, web === 0 && desktop === 0, `código ${web} / ${desktop}`);
    compareFiles(`ruta absoluta ${form('F').join(' ')}`, `a${index}.w`);
    compareFiles(`ruta absoluta ${form('F').join(' ')} --curve=`, `a${index}.csv`);
}

// A reader that stops after its first bytes, as `… | head -c 16` does: both programs keep
// quiet and exit 0. The weights of 20 x 20 neurons of 48 components outgrow any pipe's buffer.
const limits = path.join(work, 'limites.in');
writeFileSync(limits, `12 4 400\n${Array.from({ length: 400 }, (_, p) => `${Array.from({ length: 48 },
    (_, c) => ((p * 3 + c) % 10) / 10).join(' ')} 0`).join('\n')}\n0\n`);
function closedEarly(program, args) {
    return new Promise((resolve) => {
        const child = spawn(program, args, { cwd: work, stdio: ['ignore', 'pipe', 'pipe'] });
        let errors = '';
        child.stderr.on('data', (chunk) => {
            errors += chunk;
        });
        child.stdout.once('data', () => child.stdout.destroy());
        child.on('close', (code) => resolve({ code, errors }));
    });
}
for (const [name, program, args] of [['nalvor-node.mjs', process.execPath, [nodeCommand]], ['nalvor-cli', cli, []]]) {
    const { code, errors } = await closedEarly(program,
        [...args, 'train', limits, '-o', '-', '--map', '20x20', '--iterations', '1', '--seed', '1']);
    check(`${name} en una tubería cerrada`, code === 0 && errors === '', `código ${code}, «${errors.slice(0, 200)}»`);
}

// The help names the Node command, and every order it lists runs there.
const help = execFileSync(process.execPath, [nodeCommand, '--help'], { encoding: 'utf8' });
const listed = [...help.matchAll(/^ {2}nalvor-node\.mjs (\S+)/gm)].map((match) => match[1]);
check('la ayuda se nombra a sí misma', help.startsWith('Uso: nalvor-node.mjs ') && !help.includes('nalvor-cli'), help);
check('la ayuda lista órdenes', listed.length >= 8, listed.join(' '));
for (const order of listed) {
    const { code, stdout } = await run(process.execPath, [nodeCommand, order, '--help'], { encoding: 'utf8' })
        .then(({ stdout }) => ({ code: 0, stdout }), (failure) => ({ code: failure.code, stdout: '' }));
    check(`la orden listada ${order} existe`, code === 0 && stdout.startsWith(`Uso: nalvor-node.mjs ${order} `),
        `código ${code}`);
}

rmSync(work, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
if (failures > 0) {
    console.error(`${failures} diferencias entre nalvor-node.mjs y nalvor-cli`);
    process.exit(1);
}
console.log(`nalvor-node.mjs y nalvor-cli coinciden en ${kTrainings.length} entrenamientos`);
