// SPDX-License-Identifier: GPL-3.0-or-later
// The page's history of a run, in headless Chromium: its frames at the run's refreshes hold
// the maps of nalvor-cli train stopped there; the slider shows each moment with its counters,
// as nalvor-cli animate draws it but for the text, and leaves the map in memory as it was; and
// the GIF downloaded has animate's frames, delays and colours; the moment shown is marked on
// the learning curve. The page draws with the
// browser's fonts, so its frames match animate's within page_matches_cli's tolerance for text.
// node tests/web/page_history.mjs NALVOR-CLI SITE-FOLDER
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { decodeGif } from './gif.mjs';
import { Checks } from './checks.mjs';
import { chromiumOrSkip, openPage } from './headless_page.mjs';
import { enterOwnHome } from './own_home.mjs';
import { startTurnProbe } from './turn_probe.mjs';
import { decodePng } from './png.mjs';

const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const cli = path.resolve(process.argv[2]);
const site = path.resolve(process.argv[3]);
const kTimeoutMs = 60000;
const kMostUnmatched = 0.02;
const kReach = 2;
const kSeed = 41;
// The iterations of the run continued from the page's weight file.
const kContinued = 20;

// The page's fields and animate's options for the same run, with the delay asked for.
const kRuns = [
    { iterations: 30, every: 10, delay: 200, print: false, fields: {}, options: [] },
    { iterations: 12, every: 5, delay: 330, print: true, fields: { neuronsX: '6', neuronsY: '4' },
        options: ['--map', '6x4'] },
];

const browser = chromiumOrSkip();

const checks = new Checks();
const check = (...args) => checks.check(...args);

// The iterations at which the run is kept: its start, after each refresh and its end.
function refreshMoments(iterations, every) {
    const moments = new Set([0, iterations]);
    for (let n = 0; n < iterations; ++n) {
        if (n % every === 0) {
            moments.add(n + 1);
        }
    }
    return [...moments].sort((a, b) => a - b);
}

// The share of the drawn pixels (not white) of one image that find none of their colour within
// kReach pixels in the other, the larger of the two ways: the fonts' glyphs differ by a pixel
// here and there, a label or a line in another place does not find its colour there.
function unmatchedShare(width, height, one, other) {
    const unmatched = (a, b) => {
        let drawn = 0;
        let alone = 0;
        for (let y = 0; y < height; ++y) {
            for (let x = 0; x < width; ++x) {
                const colour = a[y * width + x];
                if (colour === 0xffffff) {
                    continue;
                }
                drawn += 1;
                let found = false;
                for (let dy = -kReach; dy <= kReach && !found; ++dy) {
                    for (let dx = -kReach; dx <= kReach && !found; ++dx) {
                        const [nx, ny] = [x + dx, y + dy];
                        found = nx >= 0 && ny >= 0 && nx < width && ny < height
                            && b[ny * width + nx] === colour;
                    }
                }
                alone += found ? 0 : 1;
            }
        }
        return drawn === 0 ? 0 : alone / drawn;
    };
    return Math.max(unmatched(one, other), unmatched(other, one));
}

function pixelsOfPng(png) {
    const pixels = new Uint32Array(png.width * png.height);
    for (let p = 0; p < pixels.length; ++p) {
        pixels[p] = (png.rgb[p * 3] << 16) | (png.rgb[p * 3 + 1] << 8) | png.rgb[p * 3 + 2];
    }
    return pixels;
}
const coloursOf = (pixels) => [...new Set(pixels)].sort((a, b) => a - b).join(',');
// A weight file's weights, everything after its header line.
const weightLines = (text) => text.slice(text.indexOf('\n') + 1);

async function downloaded(file) {
    for (const start = Date.now(); Date.now() - start < kTimeoutMs;) {
        if (existsSync(file) && !existsSync(`${file}.crdownload`) && readFileSync(file).length > 0) {
            return readFileSync(file);
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
    return null;
}

const slideTo = (index) => `(() => {
    const slider = document.getElementById('historia-cuadro');
    slider.value = String(${index});
    slider.dispatchEvent(new Event('input'));
    const curve = document.getElementById('curva');
    const plot = curve.getContext('2d').getImageData(0, 0, curve.width, curve.height).data;
    let marked = false;
    for (let p = 0; p < plot.length && !marked; p += 4) {
        marked = plot[p] === 0 && plot[p + 1] === 128 && plot[p + 2] === 0;
    }
    return { label: document.getElementById('historia-iteracion').textContent, marked,
        texts: document.getElementById('vista').textContent,
        image: document.getElementById('vista').toDataURL('image/png') };
})()`;
const pngOf = (dataUrl) => decodePng(Buffer.from(dataUrl.split(',')[1], 'base64'));

const work = mkdtempSync(path.join(tmpdir(), 'nalvor-historia-'));
enterOwnHome(work);
for (const [index, run] of kRuns.entries()) {
    const name = `${run.iterations} iteraciones cada ${run.every}${run.print ? ' (impresión)' : ''}`;
    const folder = path.join(work, `run-${index}`);
    mkdirSync(folder);
    copyFileSync(path.join(source, 'dat', 'colores.in'), path.join(folder, 'colores.in'));
    const trainOptions = ['--seed', String(kSeed), ...run.options];
    execFileSync(cli, ['animate', 'colores.in', '-o', 'cli.gif', ...trainOptions, '--iterations',
        String(run.iterations), '--every', String(run.every), '--delay', String(run.delay),
        ...(run.print ? ['--print-colours'] : [])], { cwd: folder });
    const expected = decodeGif(readFileSync(path.join(folder, 'cli.gif')));

    const query = new URLSearchParams({ muestra: 'colores.in', semilla: String(kSeed), historia: '1',
        lienzo: '640x480', totalIterations: String(run.iterations), refreshEvery: String(run.every), ...run.fields });
    if (run.print) {
        query.set('imprimir', '1');
    }
    const page = await openPage(browser, path.join(work, `perfil-${index}`),
        `${pathToFileURL(path.join(site, 'index.html'))}?${query}`);
    try {
        const text = await page.waitFor(`(document.getElementById('resultados') || {}).textContent || ''`, kTimeoutMs);
        if (!text) {
            check(`${name}: la página entrena`, false);
            continue;
        }
        const results = JSON.parse(text);
        const moments = refreshMoments(run.iterations, run.every);
        check(`${name}: la historia guarda el comienzo, cada refresco y el final`,
            JSON.stringify(results.history.map((frame) => frame.iteration)) === JSON.stringify(moments)
            && results.history.every((frame) => frame.totalIterations === run.iterations)
            && expected.frames.length === moments.length,
        results.history.map((frame) => frame.iteration).join(' '));

        // Each frame's map is the one nalvor-cli train leaves after that many iterations.
        for (const [at, frame] of results.history.entries()) {
            if (frame.iteration === 0) {
                continue;
            }
            execFileSync(cli, ['train', 'colores.in', '-o', `parada-${at}.w`, ...trainOptions,
                '--iterations', String(frame.iteration)], { cwd: folder });
            const stopped = readFileSync(path.join(folder, `parada-${at}.w`), 'utf8');
            check(`${name}: los pesos del cuadro de la iteración ${frame.iteration} son los de train parado allí`,
                frame.weights !== '' && weightLines(frame.weights) === weightLines(stopped));
        }

        const before = await page.evaluate(`({ image: document.getElementById('vista').toDataURL('image/png'),
            hidden: document.getElementById('historia').hidden })`);
        check(`${name}: la barra de la historia se ve tras el entrenamiento`, before.hidden === false);
        const downloads = path.join(folder, 'descargas');
        mkdirSync(downloads);
        await page.allowDownloads(downloads);

        // A delay out of range is refused beside its field; the one asked for makes animate's GIF.
        const refused = await page.evaluate(`(() => {
            const form = document.getElementById('campos-animacion');
            form.elements.delay.value = '5';
            document.getElementById('historia-gif').click();
            return form.querySelector('.aviso').textContent;
        })()`);
        check(`${name}: un retardo fuera de su rango se rechaza junto al campo`, refused !== '', refused);
        // The longest turn of the page's own thread while the GIF is made, shown and not judged.
        await page.evaluate(startTurnProbe);
        await page.evaluate(`(() => {
            const form = document.getElementById('campos-animacion');
            form.elements.delay.value = '${run.delay}';
            document.getElementById('historia-gif').click();
            return true;
        })()`);
        const bytes = await downloaded(path.join(downloads, 'colores.gif'));
        const longest = await page.evaluate('window.longestTurn');
        check(`${name}: la animación se descarga como colores.gif`, bytes !== null,
            `(el turno más largo de la página mientras se hacía, ${longest.toFixed(1)} ms)`);
        if (bytes === null) {
            continue;
        }
        const gif = decodeGif(bytes);
        check(`${name}: la animación tiene los cuadros y los retardos de animate`,
            gif.width === expected.width && gif.height === expected.height
            && JSON.stringify(gif.frames.map((frame) => frame.delay))
                === JSON.stringify(expected.frames.map((frame) => frame.delay)),
        `${gif.frames.map((frame) => frame.delay).join(' ')} frente a ${expected.frames.map((frame) => frame.delay).join(' ')}`);
        for (const [at, frame] of gif.frames.entries()) {
            const wanted = expected.frames[at];
            const share = wanted ? unmatchedShare(gif.width, gif.height, frame.pixels, wanted.pixels) : 1;
            check(`${name}: el cuadro ${at} tiene los colores de animate y su dibujo`,
                wanted && coloursOf(frame.pixels) === coloursOf(wanted.pixels) && share <= kMostUnmatched,
            wanted ? `${coloursOf(frame.pixels)} frente a ${coloursOf(wanted.pixels)}; ${(share * 100).toFixed(2)} %` : '');
        }

        // Each moment on the slider: its counters, and the frame of the GIF but for the
        // smoothed edges of its text, where the canvas holds a colour of the display.
        for (let at = 0; at < moments.length; ++at) {
            const shown = await page.evaluate(slideTo(at));
            const counter = shown.texts.split('\n').find((line) => line.startsWith('ITERACIÓN NÚMERO:'));
            const canvas = pixelsOfPng(pngOf(shown.image));
            const frame = gif.frames[at]?.pixels;
            const palette = new Set(frame);
            let differing = frame ? 0 : canvas.length;
            for (let p = 0; frame && p < canvas.length; ++p) {
                differing += palette.has(canvas[p]) && canvas[p] !== frame[p] ? 1 : 0;
            }
            check(`${name}: el deslizador muestra la iteración ${moments[at]} con sus contadores, como el cuadro del GIF`,
                shown.label === `Iteración ${moments[at]} de ${run.iterations}`
                && Number(counter?.split(':')[1]) === moments[at] && differing === 0 && shown.marked,
            `${shown.label} | ${counter} | ${differing} píxeles de otro color | ${shown.marked ? '' : 'sin '}marca en la curva`);
        }
        const back = await page.evaluate(slideTo(moments.length));
        check(`${name}: a la derecha vuelve el mapa en memoria, sin cambios`,
            back.label === 'Mapa en memoria' && back.image === before.image && !back.marked);

        // Played at 30 frames a second, it runs to the end and stops there.
        await page.evaluate(`(() => {
            document.getElementById('historia-cuadros').value = '30';
            document.getElementById('historia-reproducir').click();
            return true;
        })()`);
        const played = await page.waitFor(`(() => {
            const label = document.getElementById('historia-iteracion').textContent;
            const button = document.getElementById('historia-reproducir').textContent;
            return label === 'Iteración ${run.iterations} de ${run.iterations}' && button === 'Reproducir' ? label : '';
        })()`, kTimeoutMs);
        check(`${name}: reproducir recorre la historia hasta el final y se detiene`, played !== null);

        // The map in memory is the one the run left, whatever was shown.
        await page.evaluate(`document.getElementById('descargar').click()`);
        const weights = await downloaded(path.join(downloads, 'colores.w'));
        check(`${name}: el fichero de pesos tras recorrer la historia es el del entrenamiento`,
            weights !== null && weights.toString('utf8') === results.weights);

        // Its weight file read back and continued, the history goes on from where it ended.
        await page.chooseFiles('#fichero-pesos', [path.join(downloads, 'colores.w')]);
        await page.waitFor(`document.getElementById('continuacion').hidden ? '' : 'sí'`, kTimeoutMs);
        await page.evaluate(`(() => {
            const form = document.getElementById('campos-continuar');
            for (const name of ['totalIterations', 'deltaIterations', 'epsilonIterations']) {
                form.elements[name].value = '${kContinued}';
            }
            form.elements.refreshEvery.value = '${run.every}';
            document.getElementById('continuar').click();
            return true;
        })()`);
        const total = run.iterations + kContinued;
        const continued = await page.waitFor(`(() => {
            const slider = document.getElementById('historia-cuadro');
            if (slider.disabled || Number(slider.max) <= ${moments.length}) return '';
            slider.value = String(Number(slider.max) - 1);
            slider.dispatchEvent(new Event('input'));
            return slider.max + ' ' + document.getElementById('historia-iteracion').textContent;
        })()`, kTimeoutMs);
        const added = refreshMoments(kContinued, run.every).length;
        check(`${name}: continuado, la historia sigue con el nuevo entrenamiento`,
            continued === `${moments.length + added} Iteración ${total} de ${total}`, continued ?? '');

        // Another pattern file read forgets the history.
        const forgotten = await page.evaluate(`(() => {
            const sample = document.getElementById('muestra');
            sample.value = 'xor.in';
            sample.dispatchEvent(new Event('change'));
            return document.getElementById('historia').hidden;
        })()`);
        check(`${name}: otro fichero de patrones olvida la historia`, forgotten === true);
    } finally {
        await page.close();
    }
}
if (checks.failures > 0) {
    console.error(`${checks.failures} fallos; los ficheros quedan en ${work}`);
    process.exit(1);
}
rmSync(work, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
