// SPDX-License-Identifier: GPL-3.0-or-later
// The page, opened from its folder in headless Chromium, trains a sample on load and draws
// every display; its weight file is nalvor-cli train's byte for byte, and each canvas matches
// nalvor-cli render of the same files at the same size but for text, which the two rasterise
// each in its own way: at most 2% of the pixels may differ by more than 64 in a channel. The
// displays are those that nalvor-cli render's help names, so that a new one is compared too.
// node tests/web/page_matches_cli.mjs NALVOR-CLI SITE-FOLDER
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromiumOrSkip, pageElementText } from './headless_page.mjs';
import { enterOwnHome } from './own_home.mjs';
import { decodePng } from './png.mjs';

const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const cli = path.resolve(process.argv[2]);
const site = path.resolve(process.argv[3]);
// "PRESENTACION es training (…), recall (…), … o hits (…)." in render's help.
function renderedDisplays() {
    const help = execFileSync(cli, ['render', '--help'], { encoding: 'utf8' }).replace(/\s+/g, ' ');
    const sentence = help.match(/ PRESENTACION es (.*?\))\. /);
    return sentence ? [...sentence[1].matchAll(/(?:^|, | o )([a-z-]+) \(/g)].map((match) => match[1]) : [];
}
const kDisplays = renderedDisplays();
const kMostDifferentPixels = 0.02;
const kChannelTolerance = 64;
const kPageTimeoutMs = 60000;

// The sample, the page's fields and nalvor-cli train's options for the same run; one of them
// in print colours, whose hatches the canvas draws too, and one in the palette of any colour
// vision.
const kRuns = [
    { sample: 'iris.in', fields: { neuronsX: '6', neuronsY: '5', totalIterations: '40' }, seed: 7,
        options: ['--map', '6x5', '--iterations', '40'], print: false },
    { sample: 'xor.in', fields: {}, seed: 3, options: [], print: true },
    { sample: 'colores.in', fields: {}, seed: 5, options: [], print: false, palette: 'daltonismo' },
];

function differingShare(a, b) {
    if (a.width !== b.width || a.height !== b.height) {
        return 1;
    }
    let differing = 0;
    for (let p = 0; p < a.width * a.height; ++p) {
        for (let c = 0; c < 3; ++c) {
            if (Math.abs(a.rgb[p * 3 + c] - b.rgb[p * 3 + c]) > kChannelTolerance) {
                differing += 1;
                break;
            }
        }
    }
    return differing / (a.width * a.height);
}

const browser = chromiumOrSkip();

let failures = 0;
if (kDisplays.length === 0) {
    console.error('la ayuda de render no nombra ninguna presentación');
    failures += 1;
}
const work = mkdtempSync(path.join(tmpdir(), 'nalvor-page-'));
enterOwnHome(work);
for (const [index, trial] of kRuns.entries()) {
    const query = new URLSearchParams({ muestra: trial.sample, semilla: String(trial.seed),
        presentaciones: kDisplays.join(','), lienzo: '640x480', ...trial.fields });
    if (trial.print) {
        query.set('imprimir', '1');
    }
    if (trial.palette) {
        query.set('paleta', trial.palette);
    }
    const page = `${pathToFileURL(path.join(site, 'index.html'))}?${query}`;
    const text = await pageElementText(browser, path.join(work, `perfil-${index}`), page,
        'resultados', kPageTimeoutMs);
    if (!text) {
        console.error(`${trial.sample}: la página no terminó de entrenar y presentar`);
        failures += 1;
        continue;
    }
    const results = JSON.parse(text);

    // nalvor-cli in a folder of its own, the files named as the page names them.
    const folder = path.join(work, `run-${index}`);
    execFileSync('mkdir', ['-p', folder]);
    copyFileSync(path.join(source, 'dat', trial.sample), path.join(folder, trial.sample));
    execFileSync(cli, ['train', trial.sample, '-o', 'cli.pes', '--seed', String(trial.seed),
        ...trial.options], { cwd: folder });
    if (readFileSync(path.join(folder, 'cli.pes'), 'utf8') !== results.weights) {
        console.error(`${trial.sample}: el fichero de pesos de la página no es el de nalvor-cli`);
        failures += 1;
    }
    writeFileSync(path.join(folder, 'mapa.pes'), results.weights);
    for (const display of kDisplays) {
        const image = path.join(folder, `${display}.png`);
        execFileSync(cli, ['render', display, trial.sample, 'mapa.pes', '-o', image,
            ...(trial.print ? ['--print'] : []),
            ...(trial.palette ? ['--palette', trial.palette] : [])], { cwd: folder });
        if (typeof results[display] !== 'string') {
            console.error(`${trial.sample}: la página no dibujó ${display}`);
            failures += 1;
            continue;
        }
        const canvas = Buffer.from(results[display].split(',')[1], 'base64');
        writeFileSync(path.join(folder, `${display}-pagina.png`), canvas);
        const share = differingShare(decodePng(canvas), decodePng(readFileSync(image)));
        const shown = `${trial.sample}${trial.print ? ' (impresión)' : ''}` +
            `${trial.palette ? ` (${trial.palette})` : ''} ${display}: ` +
            `${(share * 100).toFixed(2)} % de los píxeles difiere`;
        if (share > kMostDifferentPixels) {
            console.error(`DIFIERE ${shown}`);
            failures += 1;
        } else {
            console.log(shown);
        }
    }
}
if (failures > 0) {
    console.error(`${failures} fallos; las imágenes quedan en ${work}`);
    process.exit(1);
}
if (!process.env.NALVOR_KEEP_IMAGES) {
    rmSync(work, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
}
