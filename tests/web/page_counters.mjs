// SPDX-License-Identifier: GPL-3.0-or-later
// The training counters during a run at the limits (1000 iterations, radius 20, weights that
// change by millions), in headless Chromium: every line ends inside the canvas, as in nalvor-cli
// animate's frame of the same iteration, both narrowing the longest; and the counters' region
// is animate's pixel for pixel outside the ink of the text lines. The texts themselves cannot be compared
// pixel for pixel: the browser and Qt rasterise the same font each with its own hinting,
// smoothing and placement of the glyphs, so the test compares where each line's ink lies.
// node tests/web/page_counters.mjs NALVOR-CLI SITE-FOLDER
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { decodeGif } from './gif.mjs';
import { Checks } from './checks.mjs';
import { chromiumOrSkip, openPage } from './headless_page.mjs';
import { enterOwnHome } from './own_home.mjs';
import { decodePng } from './png.mjs';

const cli = path.resolve(process.argv[2]);
const site = path.resolve(process.argv[3]);
const kTimeoutMs = 60000;
// The counters' lines, their tops in logical units, and the font's height.
const kLineTops = [340, 360, 380, 400, 420, 440];
const kLineHeight = 15;
// How far above its line's band a capital's accent may reach: Qt draws those of Liberation Sans
// 2.1 (Debian 13) a row above the font's height.
const kAccentRise = 2;
const kTextX = 450;
// The window's counter region in a client area of 640 x 480: from two thirds of the width and
// height to the right edge and 20 pixels above the bottom.
const kRegion = { left: 426, top: 320, right: 640, bottom: 460 };

const browser = chromiumOrSkip();

const checks = new Checks();
const check = (...args) => checks.check(...args);

const work = mkdtempSync(path.join(tmpdir(), 'nalvor-counters-'));
enterOwnHome(work);
// Components of hundreds of millions: the largest change of a weight fills the line of VAR. MÁXIMA EN PESO.
// Enough patterns on the largest map that the run lasts while the test looks at it.
const kPatterns = 300;
const patterns = path.join(work, 'grandes.in');
const rows = Array.from({ length: kPatterns }, (_, p) => `${Array.from({ length: 4 },
    (_, c) => ((((p * 37 + c * 11) % 41) - 20) * 49000000).toFixed(1)).join(' ')} ${p % 3}`);
writeFileSync(patterns, `4 1 ${kPatterns}\n${rows.join('\n')}\n0\n`);
const kFields = { neuronsX: '20', neuronsY: '20', radius: '20', totalIterations: '1000', refreshEvery: '1', seed: '3' };
const kOptions = ['--map', '20x20', '--radius', '20', '--iterations', '1000', '--seed', '3'];

// The canvas at its first draw of the run from its 50th iteration on: its pixels as RGB, the
// iteration that its counters show, and its text lines.
async function counters(size) {
    const query = size ? `?lienzo=${size}` : '';
    const page = await openPage(browser, path.join(work, `perfil-${size || 'pagina'}`),
        `${pathToFileURL(path.join(site, 'index.html')).href}${query}`);
    try {
        if (!await page.waitFor('document.body.dataset.listo', kTimeoutMs)) {
            throw new Error('la página no se cargó');
        }
        await page.chooseFiles('#fichero-patrones', [patterns]);
        await page.waitFor(`document.getElementById('patrones-estado').textContent === 'grandes.in: ${kPatterns} patrones.'`,
            kTimeoutMs);
        await page.evaluate(`(() => {
            const form = document.getElementById('campos');
            for (const [name, value] of Object.entries(${JSON.stringify(kFields)})) {
                form.querySelector('[name="' + name + '"]').value = value;
            }
            document.getElementById('entrenar').click();
            return true;
        })()`);
        const drawn = await page.waitFor(`(() => {
            const canvas = document.getElementById('vista');
            const shown = canvas.textContent.match(/ITERACIÓN NÚMERO: +(\\d+)/);
            return shown && Number(shown[1]) >= 50 && { iteration: Number(shown[1]), lines: canvas.textContent.split('\\n'),
                image: canvas.toDataURL('image/png') };
        })()`, kTimeoutMs);
        if (!drawn) {
            const shown = await page.evaluate(`document.getElementById('vista').textContent.slice(0, 300) +
                ' | ' + document.body.innerText.slice(0, 300)`);
            throw new Error(`el entrenamiento no llegó a la iteración 50 en ${kTimeoutMs} ms: ${shown}`);
        }
        await page.evaluate(`document.getElementById('abortar').click()`);
        return { ...drawn, ...decodePng(Buffer.from(drawn.image.split(',')[1], 'base64')) };
    } finally {
        await page.close();
    }
}

// Not white: the ink of a text, or anything drawn.
const inked = (image, x, y) => {
    const at = (y * image.width + x) * 3;
    return image.rgb[at] !== 255 || image.rgb[at + 1] !== 255 || image.rgb[at + 2] !== 255;
};

// The columns and rows of the ink in each counter line's band of the canvas.
function lineInk(image) {
    const scale = image.width / 640;
    return kLineTops.map((top) => {
        const ink = { left: Infinity, right: -1, top: Infinity, bottom: -1 };
        const first = Math.round(top * scale);
        const last = Math.round((top + kLineHeight) * scale);
        for (let y = first; y < last; ++y) {
            for (let x = Math.round((kTextX - 10) * scale); x < image.width; ++x) {
                if (inked(image, x, y)) {
                    ink.left = Math.min(ink.left, x);
                    ink.right = Math.max(ink.right, x);
                    ink.top = Math.min(ink.top, y);
                    ink.bottom = Math.max(ink.bottom, y);
                }
            }
        }
        return ink;
    });
}

// At the page's own size and at the logical space's, every line ends before the last column.
for (const size of [undefined, '640x480']) {
    const shown = await counters(size);
    const ink = lineInk(shown);
    const pending = shown.lines.find((line) => line.startsWith('ITERACIONES PENDIENTES:'));
    const change = shown.lines.find((line) => line.startsWith('VAR. MÁXIMA EN PESO:'));
    check(`a ${shown.width} x ${shown.height} los contadores acaban dentro del lienzo`,
        ink.every((line) => line.right >= 0 && line.right < shown.width - 1)
        && pending === `ITERACIONES PENDIENTES: ${1000 - shown.iteration}` && /: +\d{7,}\.\d{3}$/.test(change),
        `${ink.map((line) => line.right).join(' ')} de ${shown.width}; ${change}`);
}

// The same run in nalvor-cli animate, a frame every so many iterations as the page's shows:
// the second frame shows the same counters.
const shown = await counters('640x480');
execFileSync(cli, ['animate', patterns, '-o', path.join(work, 'cli.gif'), ...kOptions, '--every',
    String(shown.iteration)], { cwd: work });
const animation = decodeGif(readFileSync(path.join(work, 'cli.gif')));
const frame = animation.frames[1].pixels;
const desktop = { width: animation.width, height: animation.height, rgb: Buffer.alloc(animation.width * animation.height * 3) };
frame.forEach((pixel, p) => {
    desktop.rgb[p * 3] = pixel >> 16;
    desktop.rgb[p * 3 + 1] = (pixel >> 8) & 0xff;
    desktop.rgb[p * 3 + 2] = pixel & 0xff;
});
const pageInk = lineInk(shown);
const desktopInk = lineInk(desktop);
check('animate, como la página, acaba cada línea de los contadores dentro del cuadro',
    desktopInk.every((line) => line.right >= 0 && line.right < desktop.width - 1),
    desktopInk.map((line) => line.right).join(' '));

// Outside the lines' ink, the region is animate's pixel for pixel: between the lines, and
// within a line's band, with its accents, before and after the ink of both.
const inText = (x, y) => kLineTops.some((top, i) => y >= top - kAccentRise && y < top + kLineHeight
    && x >= Math.min(pageInk[i].left, desktopInk[i].left) && x <= Math.max(pageInk[i].right, desktopInk[i].right));
let differing = 0;
let compared = 0;
for (let y = kRegion.top; y < kRegion.bottom; ++y) {
    for (let x = kRegion.left; x < kRegion.right; ++x) {
        if (!inText(x, y)) {
            compared += 1;
            const at = (y * 640 + x) * 3;
            differing += shown.rgb.compare(desktop.rgb, at, at + 3, at, at + 3) === 0 ? 0 : 1;
        }
    }
}
check('fuera de la tinta de sus líneas la región de los contadores es la de animate', shown.width === 640
    && desktop.width === 640 && differing === 0, `${differing} de ${compared} píxeles difieren`);
// Within them, each line's ink starts and lies where animate's does, to a pixel.
const near = (a, b) => Math.abs(a - b) <= 1;
check('cada línea de los contadores empieza y se asienta como la de animate', pageInk.every((line, i) =>
    near(line.left, desktopInk[i].left) && near(line.top, desktopInk[i].top) && near(line.bottom, desktopInk[i].bottom)),
JSON.stringify(pageInk.map((line, i) => [line.left, desktopInk[i].left, line.top, desktopInk[i].top,
    line.bottom, desktopInk[i].bottom])));

rmSync(work, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
if (checks.failures > 0) {
    console.error(`${checks.failures} fallos en los contadores de la página`);
    process.exit(1);
}
