// SPDX-License-Identifier: GPL-3.0-or-later
// The Node command on the WebAssembly module writes the same bytes as nalvor-cli: the weight
// files of train and continue, their curves, the reports of the map, the exported weights, the
// imported table, and the messages and exit codes of failures. Every order that the Node
// command's help lists must have a comparison here that nalvor-cli runs with exit 0.
// node tests/web/node_matches_cli.mjs NALVOR-CLI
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

// Each program with the words, its standard input given as the shell's redirection (none, the
// caller's, "<&-" or "</dev/null").
async function both(words, input = '') {
    const outcome = async (program, args, cwd) => {
        try {
            const { stdout, stderr } = await run('/bin/sh', ['-c', `exec "$@" ${input}`, 'sh', program, ...args],
                { cwd, encoding: 'buffer' });
            return { code: 0, stdout, stderr };
        } catch (failure) {
            return { code: failure.code, stdout: failure.stdout, stderr: failure.stderr };
        }
    };
    const [web, desktop] = await Promise.all([
        outcome(process.execPath, [nodeCommand, ...words], folders.web),
        outcome(cli, words, folders.desktop),
    ]);
    return { words, web, desktop };
}

let failures = 0;
function check(name, same, detail = '') {
    if (!same) {
        failures += 1;
        console.error(`DIFIERE ${name} ${detail}`);
    }
}

// The orders compared where they work, which the help's list is checked against at the end.
const comparedOrders = new Set();

// nalvor-cli ends with the code expected of it, the order that works with 0, and the Node
// command as it does, with the same bytes, but for its own name where nalvor-cli says its own.
function compareOutcomes(name, { words, web, desktop }, expectedCode = 0) {
    check(name, desktop.code === expectedCode, `nalvor-cli: código ${desktop.code}, no ${expectedCode}:\n${desktop.stderr}`);
    if (expectedCode === 0 && desktop.code === 0 && words.length > 0) {
        comparedOrders.add(words[0]);
    }
    check(name, web.code === desktop.code, `código ${web.code} / ${desktop.code}`);
    const named = (bytes) => bytes.toString('latin1').split('nalvor-cli').join('nalvor-node.mjs');
    check(name, named(web.stdout) === named(desktop.stdout), 'salida estándar');
    check(name, web.stderr.toString('latin1') === named(desktop.stderr), `errores:\n${web.stderr}\n${desktop.stderr}`);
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
    for (const report of [['winners', patterns, continued, '--json'], ['winners', patterns, continued],
        ['activity', patterns, continued, '--json'], ['quality', patterns, continued, '--json'],
        ['umatrix', continued, '--json'], ['hits', patterns, continued, '--json']]) {
        compareOutcomes(`${name} ${report.filter((word) => !word.includes('/')).join(' ')}`, await both(report));
    }
    const exported = `${index}-export.in`;
    compareOutcomes(`${name} export`, await both(['export', continued, exported]));
    compareFiles(`${name} export`, exported);
}

// A table imported with its types and names: the pattern, label and scaling files and the
// summary, then the same as JSON.
const table = path.join(work, 'tabla.csv');
writeFileSync(table, 'largo;ancho;clase;nombre\n1,5;2;x;uno\n3;-4,25;y;dos\n;7;x;tres\n');
for (const [index, extra] of [[], ['--json', '--scale', 'zscore']].entries()) {
    const words = ['import', table, '-o', `tabla${index}.in`, '--type', 'clase', '--name', 'nombre', ...extra];
    compareOutcomes(`import ${extra.join(' ')}`, await both(words));
    for (const file of [`tabla${index}.in`, `tabla${index}_labels.txt`, `tabla${index}_escala.csv`]) {
        compareFiles(`import ${extra.join(' ')}`, file);
    }
}

// Refusals and the words around them, each with the code nalvor-cli ends with: a file that does not exist, weights for
// other patterns, a damaged file, words that make no order; and standard input closed ("<&-"),
// empty, open for writing only, read whole, and in Latin-1, whose "ñ" the message shows only
// when each byte is read as it is. 4.pes holds iris.in's weights, of 4 components
// where xor.in's patterns have 2.
const xor = path.join(source, 'dat', 'xor.in');
for (const folder of Object.values(folders)) {
    writeFileSync(path.join(folder, 'roto.pes'), '2 2 1\n0.5 0.x\n');
}
const latin1 = path.join(work, 'latin1.csv');
writeFileSync(latin1, Buffer.from('a,b,clase\n1,2,ni\xf1o\n3,4,se\xf1or\n', 'latin1'));
const kRefusals = [
    ['no existe', 1, ['train', 'no-existe.in', '-o', 'x.pes', '--seed', '1']],
    ['pesos de otra forma', 1, ['winners', xor, '4.pes']],
    ['pesos dañados', 1, ['umatrix', 'roto.pes']],
    ['fuera de límites', 2, ['train', xor, '-o', 'x.pes', '--map', '21x2', '--seed', '1']],
    ['argumento de más', 2, ['umatrix', '0.pes', '4.pes']],
    ['orden desconocida', 2, ['nada', xor]],
    ['sin orden', 2, []],
    ['ayuda de más', 2, ['help', 'umatrix', 'hits']],
    ['dos veces la entrada estándar', 2, ['winners', '-', '-']],
    ['entrada estándar cerrada', 1, ['winners', '-', '0.pes'], '<&-'],
    ['entrada estándar vacía', 1, ['winners', '-', '0.pes'], '</dev/null'],
    ['entrada estándar para escribir', 1, ['winners', '-', '0.pes'], '0>escrita.txt'],
    ['tabla en Latin-1 por la entrada estándar', 1, ['import', '-', '-o', 'l.in'], `<${latin1}`],
    ['patrones por la entrada estándar', 0, ['winners', '-', '0.pes', '--json'], `<${xor}`],
    ['versión', 0, ['--version']],
    ['ayuda de una orden', 0, ['help', 'umatrix']],
];
for (const [name, code, words, input] of kRefusals) {
    compareOutcomes(name, await both(words, input), code);
}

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
    check(`la orden ${order} se compara`, comparedOrders.has(order),
        'con una comparación en que nalvor-cli termina con 0');
}
// The README names the orders that the help lists, in its order.
const readme = readFileSync(path.join(source, 'README.md'), 'utf8');
const told = readme.match(/`web\/nalvor-node\.mjs` runs [^(]*\(([^;]*);/);
const toldOrders = told ? [...told[1].matchAll(/`([a-z-]+)`/g)].map((match) => match[1]) : [];
check('el README nombra las órdenes de la ayuda', toldOrders.join(' ') === listed.join(' '),
    `${toldOrders.join(' ')} / ${listed.join(' ')}`);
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
