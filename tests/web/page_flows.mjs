// SPDX-License-Identifier: GPL-3.0-or-later
// The page's flows in headless Chromium, driven through its own controls as a student would:
// a run that answers throughout and shows its counters, the abort that keeps the iterations
// still to go, the weight file downloaded and continued as nalvor-cli continues it, and
// refused files and fields that change nothing.
// node tests/web/page_flows.mjs NALVOR-CLI SITE-FOLDER
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { Checks } from './checks.mjs';
import { chromiumOrSkip, openPage } from './headless_page.mjs';
import { enterOwnHome } from './own_home.mjs';
import { startTurnProbe } from './turn_probe.mjs';

const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const cli = path.resolve(process.argv[2]);
const site = path.resolve(process.argv[3]);
const kTimeoutMs = 60000;

const browser = chromiumOrSkip();

const checks = new Checks();
const check = (...args) => checks.check(...args);

const work = mkdtempSync(path.join(tmpdir(), 'nalvor-flows-'));
enterOwnHome(work);
const pageUrl = pathToFileURL(path.join(site, 'index.html')).href;
let profiles = 0;

async function withPage(body, windowSize = undefined) {
    profiles += 1;
    const page = await openPage(browser, path.join(work, `perfil-${profiles}`), pageUrl, windowSize);
    try {
        if (!await page.waitFor(`document.body.dataset.listo`, kTimeoutMs)) {
            throw new Error('la página no se cargó');
        }
        await body(page);
    } finally {
        await page.close();
    }
}

// Sets a form's fields and clicks a button, in one turn of the page's events.
const fill = (form, values, button) => `(() => {
    const form = document.getElementById(${JSON.stringify(form)});
    for (const [name, value] of Object.entries(${JSON.stringify(values)})) {
        form.querySelector('[name="' + name + '"]').value = value;
    }
    ${button ? `document.getElementById(${JSON.stringify(button)}).click();` : ''}
    return true;
})()`;
// "Velocidad" set to so many iterations a second, so that a short run lasts while a test looks
// at it on however fast a machine.
const holdTo = (speed) => `(() => {
    const choice = document.getElementById('velocidad');
    choice.selectedIndex = [...choice.options].findIndex((option) => option.dataset.speed === '${speed}');
    choice.dispatchEvent(new Event('change'));
    return choice.selectedIndex >= 0;
})()`;
const chooseSample = (name) => `(() => {
    const sample = document.getElementById('muestra');
    sample.value = ${JSON.stringify(name)};
    sample.dispatchEvent(new Event('change'));
    return true;
})()`;
const text = (id) => `document.getElementById(${JSON.stringify(id)}).textContent`;

// The file downloaded under this name, once it is whole.
async function downloaded(folder, name) {
    const file = path.join(folder, name);
    for (const start = Date.now(); Date.now() - start < kTimeoutMs;) {
        if (existsSync(file) && !existsSync(`${file}.crdownload`)) {
            const bytes = readFileSync(file);
            if (bytes.length > 0) {
                return bytes.toString('utf8');
            }
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
    return null;
}

// A weight file's two iteration counts, the last two numbers of its header.
function headerCounts(weights) {
    const header = weights.split('\n')[0].trim().split(/\s+/).map(Number);
    return header.slice(-2);
}

// Abort keeps the schedule; the download is NAME.w; continued from it the page trains what
// nalvor-cli continue trains; the counters show while the run goes on; the file inputs wait.
await withPage(async (page) => {
    const folder = path.join(work, 'descargas');
    mkdirSync(folder);
    await page.allowDownloads(folder);
    await page.evaluate(chooseSample('glass.in'));
    await page.evaluate(holdTo(50));
    await page.evaluate(fill('campos', { neuronsX: '20', neuronsY: '20', refreshEvery: '1', seed: '11' },
        'entrenar'));
    const during = await page.waitFor(`(() => {
        const status = document.getElementById('contadores').textContent.match(/Iteración (\\d+)/);
        if (!status || Number(status[1]) < 3) return '';
        return { shown: document.getElementById('vista').textContent,
            errors: document.getElementById('errores').textContent,
            sampleDisabled: document.getElementById('muestra').disabled,
            fileDisabled: document.getElementById('fichero-patrones').disabled,
            weightsDisabled: document.getElementById('fichero-pesos').disabled };
    })()`, kTimeoutMs);
    check('los dos errores se ven durante el entrenamiento', during
        && /^Error de cuantificación [0-9.]+, error topográfico [0-9.]+$/.test(during.errors), during && during.errors);
    check('la lista de muestras y los ficheros esperan durante el entrenamiento',
        during && during.sampleDisabled && during.fileDisabled && during.weightsDisabled);
    const lines = during ? during.shown.split('\n') : [];
    const counter = (prefix) => {
        const line = lines.find((candidate) => candidate.startsWith(prefix));
        return line === undefined ? NaN : Number(line.slice(prefix.length));
    };
    const iteration = counter('ITERACIÓN NÚMERO:');
    check('la presentación del entrenamiento muestra sus contadores',
        lines.includes('ENTRENAMIENTO MAPA AUTOORGANIZADO: FICHERO glass.in')
        && iteration >= 1 && counter('ITERACIONES PENDIENTES:') === 220 - iteration
        && counter('DELTA:') > 1 && counter('EPSILON:') > 0.01 && counter('VAR. MÁXIMA EN PESO:') >= 0,
    lines.slice(-7).join(' | '));

    await page.evaluate(`document.getElementById('abortar').click()`);
    const stopped = Number(await page.waitFor(
        `${text('campos-estado')}.match(/Detenido en la iteración (\\d+)/)?.[1] || ''`, kTimeoutMs));
    check('Abortar detiene el entrenamiento', stopped > 0 && stopped < 220, `en ${stopped}`);
    await page.evaluate(`document.getElementById('descargar').click()`);
    const aborted = await downloaded(folder, 'glass.w');
    check('los pesos se descargan como glass.w', aborted !== null);
    if (aborted === null) {
        return;
    }
    const counts = headerCounts(aborted);
    check('el fichero abortado guarda las iteraciones que faltan',
        counts[0] === 200 - stopped && counts[1] === 200 - stopped, `${counts} tras ${stopped}`);

    const kept = path.join(work, 'abortado.w');
    writeFileSync(kept, aborted);
    await page.chooseFiles('#fichero-pesos', [kept]);
    const offered = await page.waitFor(`(() => {
        const form = document.getElementById('campos-continuar');
        return !document.getElementById('continuacion').hidden
            && Object.fromEntries([...form.querySelectorAll('input')].map((input) => [input.name, input.value]));
    })()`, kTimeoutMs);
    const left = String(200 - stopped);
    check('la continuación ofrece las iteraciones del fichero', offered
        && offered.deltaIterations === left && offered.epsilonIterations === left
        && offered.totalIterations === String(220 - stopped), JSON.stringify(offered));

    await page.evaluate(fill('campos-continuar', { seed: '5' }, 'continuar'));
    const done = await page.waitFor(`${text('campos-estado')} === 'Entrenamiento concluído'`, kTimeoutMs);
    rmSync(path.join(folder, 'glass.w'));
    await page.evaluate(`document.getElementById('descargar').click()`);
    const continued = await downloaded(folder, 'glass.w');
    const desktop = path.join(work, 'cli');
    mkdirSync(desktop);
    writeFileSync(path.join(desktop, 'abortado.w'), aborted);
    execFileSync(cli, ['continue', path.join(source, 'dat', 'glass.in'), 'abortado.w', '-o', 'continuado.w',
        '--seed', '5'], { cwd: desktop });
    check('la continuación da los pesos de nalvor-cli continue', done && continued
        === readFileSync(path.join(desktop, 'continuado.w'), 'utf8'));
});

// At the limits, 400 patterns of 48 components on 20 x 20 neurons, with 1000 iterations a
// refresh: the page trains in slices of a few milliseconds and answers between them, where a
// page that trained a whole refresh at a time would answer only once the run had ended.
await withPage(async (page) => {
    const limits = path.join(work, 'limites.in');
    const rows = Array.from({ length: 400 }, (_, p) => `${Array.from({ length: 48 },
        (_, c) => (((p * 7 + c * 13) % 97) / 97).toFixed(4)).join(' ')} ${p % 3}`);
    writeFileSync(limits, `12 4 400\n${rows.join('\n')}\n0\n`);
    await page.chooseFiles('#fichero-patrones', [limits]);
    await page.waitFor(`${text('patrones-estado')} === 'limites.in: 400 patrones.'`, kTimeoutMs);
    await page.evaluate(fill('campos', { neuronsX: '20', neuronsY: '20', totalIterations: '1000',
        refreshEvery: '1000' }, 'entrenar'));
    await page.waitFor(`Number(${text('contadores')}.match(/Iteración (\\d+)/)?.[1]) >= 10`, kTimeoutMs);
    // A probe's turns, each asked for 10 ms after the last, queue with the page's own work: each
    // of them finds the run going on, and the run goes on between them, however fast or loaded
    // the machine. How much longer than asked the probe waited is shown, not judged: that is
    // speed.
    const kTurns = 50;
    const probe = await page.evaluate(`new Promise((resolve) => {
        const iteration = () => Number(${text('contadores')}.match(/^Iteración (\\d+) de/)?.[1]);
        const probe = { iterations: [iteration()], longest: 0 };
        let last = performance.now();
        const turn = () => {
            const now = performance.now();
            probe.longest = Math.max(probe.longest, now - last - 10);
            last = now;
            probe.iterations.push(iteration());
            if (probe.iterations.length <= ${kTurns}) setTimeout(turn, 10); else resolve(probe);
        };
        setTimeout(turn, 10);
    })`, true);
    await page.evaluate(`document.getElementById('abortar').click()`);
    check('a los límites la página entrena a porciones y atiende entre una y otra',
        probe.iterations.length === kTurns + 1 && probe.iterations.every((iteration) => iteration < 1000)
        && probe.iterations[kTurns] > probe.iterations[0],
        `(iteraciones ${probe.iterations.join(' ')}; la espera más larga, ${probe.longest.toFixed(1)} ms)`);
});

// Speed, shown and not judged: a whole run at the limits on the page against nalvor-cli's on
// this machine, and the longest turn that the page's own thread took meanwhile, which is what
// a click waits for at most.
await withPage(async (page) => {
    const limits = path.join(work, 'limites-tiempo.in');
    const rows = Array.from({ length: 400 }, (_, p) => `${Array.from({ length: 48 },
        (_, c) => (((p * 11 + c * 5) % 89) / 89).toFixed(4)).join(' ')} ${p % 3}`);
    writeFileSync(limits, `12 4 400\n${rows.join('\n')}\n0\n`);
    const started = Date.now();
    execFileSync(cli, ['train', limits, '-o', path.join(work, 'limites-tiempo.w'), '--map', '20x20',
        '--iterations', '1000', '--seed', '1']);
    const nativeMs = Date.now() - started;
    await page.chooseFiles('#fichero-patrones', [limits]);
    await page.waitFor(`${text('patrones-estado')} === 'limites-tiempo.in: 400 patrones.'`, kTimeoutMs);
    const run = await page.evaluate(`new Promise((resolve) => {
        const form = document.getElementById('campos');
        for (const [name, value] of Object.entries({ neuronsX: '20', neuronsY: '20', totalIterations: '1000',
            refreshEvery: '100', seed: '1' })) {
            form.querySelector('[name="' + name + '"]').value = value;
        }
        const channel = new MessageChannel();
        const start = performance.now();
        let last = start;
        let longest = 0;
        channel.port1.onmessage = () => {
            const now = performance.now();
            longest = Math.max(longest, now - last);
            last = now;
            if (document.getElementById('campos-estado').textContent === 'Entrenamiento concluído') {
                resolve({ ms: now - start, longest });
            } else {
                channel.port2.postMessage(0);
            }
        };
        document.getElementById('entrenar').click();
        channel.port2.postMessage(0);
    })`, true);
    check('un entrenamiento a los límites acaba en la página', run && run.ms > 0,
        `(página ${(run.ms / 1000).toFixed(2)} s, nalvor-cli ${(nativeMs / 1000).toFixed(2)} s: ` +
        `${(nativeMs / run.ms).toFixed(2)} de la velocidad nativa; el turno más largo, ${run.longest.toFixed(1)} ms)`);
});

// Refusals: a damaged file named as the one loaded leaves the good one in use and is read
// again once mended; a field out of its range is refused beside it, focused, and nothing
// changes: no run starts, the display on the canvas stays.
await withPage(async (page) => {
    const good = readFileSync(path.join(source, 'dat', 'xor.in'), 'utf8');
    const file = path.join(work, 'datos.in');
    writeFileSync(file, good);
    await page.chooseFiles('#fichero-patrones', [file]);
    await page.waitFor(`${text('patrones-estado')} === 'datos.in: 4 patrones.'`, kTimeoutMs);
    writeFileSync(file, '13 1 10\n');
    await page.chooseFiles('#fichero-patrones', [file]);
    const refused = await page.waitFor(
        `document.getElementById('patrones-estado').classList.contains('error') && ${text('patrones-estado')}`,
        kTimeoutMs);
    check('un fichero dañado se rechaza', refused && refused.includes('datos.in'), refused);
    await page.evaluate(fill('campos', { totalIterations: '5', seed: '2' }, 'entrenar'));
    await page.waitFor(`${text('campos-estado')} === 'Entrenamiento concluído'`, kTimeoutMs);
    const trained = await page.evaluate(`document.getElementById('vista').textContent`);
    check('tras el rechazo se entrena con los patrones buenos',
        trained.includes('PRESENTACION MAPA AUTOORGANIZADO: FICHERO datos.in') && trained.includes('4A'), trained);
    writeFileSync(file, '2 1 3\n0.0 0.0 0\n0.0 1.0 1\n1.0 0.0 1\n0\n');
    await page.chooseFiles('#fichero-patrones', [file]);
    check('el mismo fichero, arreglado, se lee de nuevo',
        await page.waitFor(`${text('patrones-estado')} === 'datos.in: 3 patrones.'`, kTimeoutMs));

    await page.evaluate(fill('campos', { totalIterations: '5', seed: '2' }, 'entrenar'));
    await page.waitFor(`${text('campos-estado')} === 'Entrenamiento concluído'`, kTimeoutMs);
    await page.evaluate(`document.querySelector('[data-display="activity"]').click()`);
    const before = await page.evaluate(`document.getElementById('vista').toDataURL()`);
    const kRefusals = [
        { form: 'campos-presentacion', field: 'discrimination', value: '7', button: null, display: 'activity',
            message: 'Please enter a number between 0 and 1.' },
        { form: 'campos-presentacion', field: 'negativeSaturation', value: 'x', button: null, display: 'analysis',
            message: 'Please enter a number.' },
        { form: 'campos', field: 'seed', value: '70000', button: 'entrenar',
            message: '70000 fuera de límites; introduzca un entero entre 0 y 65535' },
        { form: 'campos', field: 'seed', value: '-1', button: 'entrenar',
            message: '-1 fuera de límites; introduzca un entero entre 0 y 65535' },
        { form: 'campos', field: 'refreshEvery', value: '0', button: 'entrenar',
            message: 'Please enter an integer between 1 and 1000.' },
        { form: 'campos', field: 'radius', value: '25', button: 'entrenar',
            message: 'Please enter a number between 1 and 20.' },
    ];
    for (const refusal of kRefusals) {
        const kept = await page.evaluate(`document.getElementById(${JSON.stringify(refusal.form)})
            .querySelector('[name="${refusal.field}"]').value`);
        await page.evaluate(fill(refusal.form, { [refusal.field]: refusal.value }, refusal.button));
        if (refusal.display) {
            await page.evaluate(`document.querySelector('[data-display="${refusal.display}"]').click()`);
        }
        const outcome = await page.evaluate(`(() => {
            const input = document.getElementById(${JSON.stringify(refusal.form)})
                .querySelector('[name="${refusal.field}"]');
            return { note: input.parentElement.querySelector('.aviso').textContent,
                focused: document.activeElement === input,
                canvas: document.getElementById('vista').toDataURL(),
                training: document.getElementById('abortar').disabled === false };
        })()`);
        check(`${refusal.field} = ${refusal.value} se rechaza junto al campo`,
            outcome.note === refusal.message && outcome.focused && outcome.canvas === before && !outcome.training,
            `«${outcome.note}» foco ${outcome.focused}, lienzo igual ${outcome.canvas === before}`);
        await page.evaluate(fill(refusal.form, { [refusal.field]: kept }, null));
    }
});

// The patterns' names: a sample's own names come with it, show in the winners table as
// nalvor-cli winners --labels gives them and in the story of the neuron under the pointer; a
// damaged label file keeps the names read before.
await withPage(async (page) => {
    const folder = path.join(work, 'nombres');
    mkdirSync(folder);
    await page.allowDownloads(folder);
    await page.evaluate(chooseSample('zoo.in'));
    check('una muestra trae sus nombres',
        await page.waitFor(`${text('etiquetas-estado')} === 'Nombres de zoo_labels.txt.'`, kTimeoutMs));
    await page.evaluate(fill('campos', { totalIterations: '8', neuronsX: '6', neuronsY: '5', seed: '4' }, 'entrenar'));
    await page.waitFor(`${text('campos-estado')} === 'Entrenamiento concluído'`, kTimeoutMs);
    await page.evaluate(`document.getElementById('descargar').click()`);
    const weights = await downloaded(folder, 'zoo.w');
    const damaged = path.join(work, 'malos_labels.txt');
    writeFileSync(damaged, '1\taardvark\nuno sin número\n');
    await page.chooseFiles('#fichero-etiquetas', [damaged]);
    const refused = await page.waitFor(`document.getElementById('etiquetas-estado').classList.contains('error')
        && ${text('etiquetas-estado')}`, kTimeoutMs);
    check('un fichero de nombres dañado se rechaza', refused && refused.startsWith('malos_labels.txt: '), refused);
    await page.evaluate(`document.getElementById('tabla-ganadoras').click()`);
    const table = await page.evaluate(`[...document.querySelectorAll('#ganadoras-tabla tbody tr')]
        .map((row) => [...row.cells].map((cell) => cell.textContent))`);
    writeFileSync(path.join(folder, 'zoo.in'), readFileSync(path.join(source, 'dat', 'zoo.in')));
    const expected = JSON.parse(execFileSync(cli, ['winners', 'zoo.in', 'zoo.w', '--labels',
        path.join(source, 'dat', 'zoo_labels.txt'), '--json'], { cwd: folder, encoding: 'utf8' })).patterns
        .map((row) => [String(row.pattern), row.type, String(row.x), String(row.y), row.name]);
    check('la tabla de ganadoras es la de nalvor-cli winners --labels', weights !== null
        && JSON.stringify(table) === JSON.stringify(expected), `${table.length} filas`);
    // The neuron that wins aardvark, at the middle of its square on the training display.
    const [x, y] = [Number(expected[0][2]), Number(expected[0][3])];
    const story = await page.evaluate(`(() => {
        const canvas = document.getElementById('vista');
        const box = canvas.getBoundingClientRect();
        canvas.dispatchEvent(new MouseEvent('mousemove', {
            clientX: box.left + ((10 + 40 * ${x} + 18) / 640) * box.width,
            clientY: box.top + ((40 + 40 * ${y} + 18) / 480) * box.height }));
        return canvas.title;
    })()`);
    check('la historia de la neurona nombra sus patrones', story.startsWith(`Neurona (${x}, ${y})`)
        && story.includes('aardvark'), story);
});

// Recall pattern by pattern, as the window steps it: the first pattern, "Siguiente" for each
// of the others, and once more to end it with every pattern on the map; "Abortar" ends it too.
await withPage(async (page) => {
    await page.evaluate(chooseSample('xor.in'));
    await page.evaluate(fill('campos', { totalIterations: '5', neuronsX: '3', neuronsY: '3' }, 'entrenar'));
    await page.waitFor(`${text('campos-estado')} === 'Entrenamiento concluído'`, kTimeoutMs);
    const state = `(() => ({ shown: ${text('presentacion-estado')},
        next: !document.getElementById('siguiente').hidden,
        canvas: document.getElementById('vista').textContent.split('\\n').pop(),
        trainDisabled: document.getElementById('entrenar').disabled }))()`;
    await page.evaluate(`document.querySelector('[data-display="recall"]').click()`);
    const steps = [await page.evaluate(state)];
    for (let use = 0; use < 4; ++use) {
        await page.evaluate(`document.getElementById('siguiente').click()`);
        steps.push(await page.evaluate(state));
    }
    const shown = steps.map((step) => step.shown);
    check('el recuerdo muestra cada patrón y termina tras el último',
        JSON.stringify(shown) === JSON.stringify(['Patrón 1 de 4', 'Patrón 2 de 4', 'Patrón 3 de 4', 'Patrón 4 de 4', ''])
        && steps.slice(0, 4).every((step) => step.next && step.trainDisabled)
        && !steps[4].next && !steps[4].trainDisabled
        && steps[4].canvas.startsWith('PRESENTACION MAPA AUTOORGANIZADO'), JSON.stringify(steps));
    await page.evaluate(`document.querySelector('[data-display="recall"]').click()`);
    await page.evaluate(`document.getElementById('siguiente').click()`);
    await page.evaluate(`document.getElementById('abortar').click()`);
    const aborted = await page.evaluate(state);
    check('Abortar termina el recuerdo', !aborted.next && !aborted.trainDisabled, JSON.stringify(aborted));
});

// The pixels of the learning curve's plot, on a canvas or in an image, in the colours of its
// two errors' lines, with the text that names it for those who cannot see it.
const curveInk = `(drawn) => {
    const canvas = drawn instanceof HTMLCanvasElement ? drawn : document.createElement('canvas');
    if (canvas !== drawn) {
        canvas.width = drawn.naturalWidth;
        canvas.height = drawn.naturalHeight;
        canvas.getContext('2d').drawImage(drawn, 0, 0);
    }
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let blue = 0;
    let red = 0;
    for (let i = 0; i < pixels.length; i += 4) {
        blue += pixels[i] < 60 && pixels[i + 1] < 60 && pixels[i + 2] > 150 ? 1 : 0;
        red += pixels[i] > 150 && pixels[i + 1] < 60 && pixels[i + 2] < 60 ? 1 : 0;
    }
    return { blue, red, label: drawn.getAttribute('aria-label') || drawn.alt };
}`;

// The practice report: its command lines make with nalvor-cli the map that the page trained,
// byte for byte; an aborted run says why it cannot be made again; on paper the report is alone.
await withPage(async (page) => {
    const folder = path.join(work, 'informe');
    mkdirSync(folder);
    await page.allowDownloads(folder);
    await page.evaluate(chooseSample('iris.in'));
    await page.evaluate(fill('campos', { totalIterations: '40', neuronsX: '7', neuronsY: '4', seed: '321' }, 'entrenar'));
    await page.waitFor(`${text('campos-estado')} === 'Entrenamiento concluído'`, kTimeoutMs);
    // The weight file as the report names it: none until it is downloaded, then the file's.
    const weightFact = `(() => {
        document.getElementById('ver-informe').click();
        const row = [...document.querySelectorAll('#informe tr')]
            .find((line) => line.cells[0].textContent === 'Fichero de pesos');
        return row ? row.cells[1].textContent : null;
    })()`;
    const unsaved = await page.evaluate(weightFact);
    await page.evaluate(`document.getElementById('descargar').click()`);
    const trained = await downloaded(folder, 'iris.w');
    const saved = await page.evaluate(weightFact);
    check('el informe nombra el fichero de pesos descargado, y ninguno antes',
        unsaved === 'ninguno: el mapa en memoria no se ha grabado' && saved === 'iris.w', `${unsaved} / ${saved}`);
    const shownErrors = (await page.evaluate(text('errores'))).match(/[0-9.]+(e-?\d+)?/g).map(Number);
    writeFileSync(path.join(folder, 'pagina.w'), trained ?? '');
    const quality = JSON.parse(execFileSync(cli, ['quality', path.join(source, 'dat', 'iris.in'), 'pagina.w', '--json'],
        { cwd: folder, encoding: 'utf8' }));
    // The curve, one row per iteration, drawn in the plot's colours: both errors' lines.
    const curve = await page.evaluate(`(${curveInk})(document.getElementById('curva'))`);
    check('la curva de aprendizaje se dibuja con sus dos errores', curve.label === 'Curva de aprendizaje: 40 iteraciones'
        && curve.blue > 100 && curve.red > 100, JSON.stringify(curve));
    await page.evaluate(`document.getElementById('exportar').click()`);
    const exported = await downloaded(folder, 'iris.inp');
    execFileSync(cli, ['export', 'pagina.w', 'cli.inp'], { cwd: folder });
    check('los pesos como patrones son los de nalvor-cli export',
        exported !== null && exported === readFileSync(path.join(folder, 'cli.inp'), 'utf8'));
    const close = (shown, measured) => Math.abs(shown - measured) <= 1e-5 * Math.max(1, Math.abs(measured));
    check('los errores del mapa son los de nalvor-cli quality', shownErrors.length === 2
        && close(shownErrors[0], quality.quantizationError) && close(shownErrors[1], quality.topographicError),
    `${shownErrors} / ${quality.quantizationError} ${quality.topographicError}`);
    await page.evaluate(`document.getElementById('alumno').value = '  Ana Pérez Núñez ';
        document.getElementById('ver-informe').click();`);
    const commands = await page.evaluate(`[...document.querySelectorAll('#informe pre')].map((line) => line.textContent)`);
    const heading = await page.evaluate(`[...document.querySelectorAll('#informe > h2, #informe > p')]
        .slice(0, 2).map((line) => line.textContent)`);
    check('el informe lleva el nombre del alumno bajo su título, como el de la ventana',
        heading[0] === 'Informe de la práctica' && heading[1] === 'Alumno: Ana Pérez Núñez', heading.join(' | '));
    // Under the facts, the learning curve as the report's first page has it, as an image.
    const reportCurve = await page.evaluate(`new Promise((resolve) => {
        const image = document.querySelector('#informe img');
        if (!image) {
            resolve(null);
            return;
        }
        const heading = image.previousElementSibling.textContent;
        const measure = () => resolve({ heading, afterFacts: !!image.parentElement.querySelector('table ~ img'),
            width: image.naturalWidth, height: image.naturalHeight, ...(${curveInk})(image) });
        if (image.complete) measure(); else image.onload = measure;
    })`, true);
    check('el informe lleva la curva de aprendizaje tras los datos', reportCurve
        && reportCurve.heading === 'Curva de aprendizaje' && reportCurve.afterFacts
        && reportCurve.label === 'Curva de aprendizaje: 40 iteraciones'
        && reportCurve.height === Math.round(reportCurve.width * 0.45)
        && reportCurve.blue > 300 && reportCurve.red > 300, JSON.stringify(reportCurve));
    // Made again in a folder of their own, where the downloaded file is not.
    const again = path.join(folder, 'otra');
    mkdirSync(again);
    writeFileSync(path.join(again, 'iris.in'), readFileSync(path.join(source, 'dat', 'iris.in')));
    for (const command of commands) {
        const words = command.replace(/ \\\n\s*/g, ' ').trim().split(/\s+/);
        execFileSync(cli, words.slice(1), { cwd: again });
    }
    const made = path.join(again, 'iris.w');
    check('las órdenes del informe hacen el mapa de la página', commands.length === 1 && trained !== null
        && existsSync(made) && readFileSync(made, 'utf8') === trained, commands.join(' | '));
    await page.evaluate(`document.body.classList.add('imprime-informe')`);
    await page.emulateMedia('print');
    const printed = await page.evaluate(`(() => {
        const shown = (element) => getComputedStyle(element).display !== 'none';
        return { report: shown(document.getElementById('informe')), view: shown(document.getElementById('vista-zona')),
            forms: shown(document.getElementById('entrenamiento')) };
    })()`);
    await page.emulateMedia('');
    const reportPdf = (await page.printToPdf()).toString('latin1');
    await page.evaluate(`document.body.classList.remove('imprime-informe')`);
    check('en papel el informe va solo', printed.report && !printed.view && !printed.forms, JSON.stringify(printed));
    const reportPages = (reportPdf.match(/\/Type\s*\/Page\b(?!s)/g) || []).length;
    const reportImages = (reportPdf.match(/\/Subtype\s*\/Image\b/g) || []).length;
    check('el informe se imprime en una página con su curva', reportPages === 1 && reportImages === 1,
        `${reportPages} páginas, ${reportImages} imágenes`);

    await page.evaluate(fill('campos', { totalIterations: '1000', neuronsX: '20', neuronsY: '20', refreshEvery: '1' }, 'entrenar'));
    await page.waitFor(`Number(${text('contadores')}.match(/Iteración (\\d+)/)?.[1]) >= 3`, kTimeoutMs);
    await page.evaluate(`document.getElementById('abortar').click()`);
    const stopped = await page.evaluate(`${text('campos-estado')}.match(/Detenido en la iteración (\\d+)/)?.[1]`);
    await page.evaluate(`document.getElementById('ver-informe').click()`);
    const closing = await page.evaluate(`[...document.querySelectorAll('#informe p')].map((line) => line.textContent)`);
    check('el informe de un entrenamiento abortado dice por qué no se reproduce',
        closing.includes(`No se puede reproducir: el entrenamiento se abortó tras ${stopped} iteraciones.`), closing.join(' | '));
});

// The parameters changed during a run, as the window's parameter button changes them: a value
// out of range is refused beside its field while the run goes on, and a total lowered below
// the iterations done ends the run at its next step.
await withPage(async (page) => {
    await page.evaluate(chooseSample('glass.in'));
    await page.evaluate(fill('campos', { totalIterations: '1000', neuronsX: '20', neuronsY: '20', refreshEvery: '1' },
        'entrenar'));
    await page.waitFor(`Number(${text('contadores')}.match(/Iteración (\\d+)/)?.[1]) >= 3`, kTimeoutMs);
    await page.evaluate(`document.getElementById('parametros').click()`);
    await page.evaluate(fill('campos-parametros', { radius: '25' }, 'parametros-aceptar'));
    const refused = await page.evaluate(`(() => {
        const input = document.getElementById('campos-parametros').querySelector('[name="radius"]');
        return { note: input.parentElement.querySelector('.aviso').textContent,
            focused: document.activeElement === input, open: !document.getElementById('cambio-parametros').hidden,
            running: !document.getElementById('abortar').disabled };
    })()`);
    check('un parámetro fuera de límites se rechaza junto al campo y el entrenamiento sigue',
        refused.note === 'Please enter a number between 1 and 20.' && refused.focused && refused.open && refused.running,
        JSON.stringify(refused));
    // The iterations shown done when the change is accepted, in the same turn of its events.
    const shownDone = Number(await page.evaluate(`(() => {
        const done = ${text('contadores')}.match(/Iteración (\\d+)/)?.[1];
        ${fill('campos-parametros', { radius: '5' }, 'parametros-aceptar')};
        return done;
    })()`));
    await page.evaluate(`document.getElementById('parametros').click()`);
    await page.evaluate(fill('campos-parametros', { totalIterations: '2' }, 'parametros-aceptar'));
    const ended = await page.waitFor(`${text('campos-estado')} === 'Entrenamiento concluído'`, kTimeoutMs);
    check('un total por debajo de lo hecho termina el entrenamiento', ended
        && await page.evaluate(`document.getElementById('cambio-parametros').hidden`));
    // The report lists each change as the window's does, from the first iteration that used it.
    await page.evaluate(`document.getElementById('ver-informe').click()`);
    const changes = await page.evaluate(`[...document.querySelectorAll('#informe tr')]
        .filter((row) => row.cells[0].textContent === 'Parámetros cambiados').map((row) => row.cells[1].textContent)`);
    const first = changes[0]?.match(/^en la iteración (\d+): radio inicial 5, ritmo inicial [0-9.]+, /);
    check('el informe dice dónde cambiaron los parámetros', changes.length === 2 && first
        && Number(first[1]) > shownDone && changes[1].endsWith(', 2 en total'), changes.join(' | '));
});

// The window's rules for a run: the open change of parameters holds it where it was, with the
// values of that moment, and Escape closes it with the focus back on its button and the run
// going on; an abort keeps its map as the history's last frame; the status line, which a
// screen reader announces, changes at the start and the end, not at every refresh.
await withPage(async (page) => {
    await page.evaluate(chooseSample('glass.in'));
    await page.evaluate(`(() => {
        window.statusChanges = 0;
        new MutationObserver(() => { window.statusChanges += 1; })
            .observe(document.getElementById('campos-estado'), { childList: true, characterData: true, subtree: true });
        return true;
    })()`);
    // One refresh only, at the first iteration: the abort's frame is none of the refreshes'.
    await page.evaluate(fill('campos', { totalIterations: '1000', neuronsX: '20', neuronsY: '20', refreshEvery: '1000' },
        'entrenar'));
    await page.waitFor(`Number(${text('contadores')}.match(/Iteración (\\d+)/)?.[1]) >= 3`, kTimeoutMs);
    await page.evaluate(`document.getElementById('parametros').click()`);
    const iterationNow = `Number(${text('contadores')}.match(/Iteración (\\d+)/)?.[1])`;
    const held = await page.evaluate(iterationNow);
    const radiusShown = await page.evaluate(
        `document.getElementById('campos-parametros').querySelector('[name="radius"]').value`);
    await new Promise((resolve) => setTimeout(resolve, 500));
    const stillHeld = await page.evaluate(iterationNow);
    check('con el cambio de parámetros abierto el entrenamiento espera', held > 0 && stillHeld === held,
        `${held} y luego ${stillHeld}`);
    await page.press('Escape');
    const closed = await page.evaluate(`({ hidden: document.getElementById('cambio-parametros').hidden,
        focused: document.activeElement === document.getElementById('parametros') })`);
    check('Escape cierra el cambio de parámetros y el foco vuelve a su botón', closed.hidden && closed.focused,
        JSON.stringify(closed));
    const resumed = await page.waitFor(`${iterationNow} > ${held}`, kTimeoutMs);
    check('cerrado, el entrenamiento sigue', Boolean(resumed), '');
    await page.evaluate(`document.getElementById('parametros').click()`);
    const radiusLater = await page.evaluate(
        `document.getElementById('campos-parametros').querySelector('[name="radius"]').value`);
    check('el cambio de parámetros propone los valores del momento en que se abre',
        Number(radiusLater) < Number(radiusShown), `${radiusShown} y luego ${radiusLater}`);
    await page.evaluate(`document.getElementById('abortar').click()`);
    const stopped = Number(await page.waitFor(
        `${text('campos-estado')}.match(/Detenido en la iteración (\\d+)/)?.[1] || ''`, kTimeoutMs));
    // The first frame's label names the iteration of the last one.
    const label = await page.evaluate(`(() => {
        const slider = document.getElementById('historia-cuadro');
        slider.value = '0';
        slider.dispatchEvent(new Event('input'));
        return document.getElementById('historia-iteracion').textContent;
    })()`);
    check('el entrenamiento abortado deja su mapa en la historia', stopped > held
        && label.startsWith(`Iteración 0 de ${stopped}`), `detenido en ${stopped}; ${label}`);
    const changes = await page.evaluate('window.statusChanges');
    check('la línea de estado cambia al empezar y al acabar, no en cada refresco', changes <= 3, `${changes} cambios`);

    // "Velocidad" holds the run: never more iterations than its speed allows since the start,
    // however fast the machine (a loaded one only goes slower).
    await page.evaluate(holdTo(20));
    await page.evaluate(`(() => {
        window.startedAt = performance.now();
        document.getElementById('entrenar').click();
        return true;
    })()`);
    await page.waitFor(`${iterationNow} >= 5`, kTimeoutMs);
    const paced = await page.evaluate(`({ iteration: ${iterationNow}, ms: performance.now() - window.startedAt })`);
    await page.evaluate(`document.getElementById('abortar').click()`);
    check('a 20 iteraciones/s el entrenamiento no va más deprisa', paced.iteration >= 5
        && paced.ms >= (paced.iteration - 1) * 50, JSON.stringify(paced));
});

// For a screen reader: the display says where each pattern landed, as nalvor-cli winners finds
// it for the same run; the keyboard's cursor reads a neuron's story as the pointer over it
// would; the file inputs are named for what they take.
await withPage(async (page) => {
    await page.evaluate(chooseSample('xor.in'));
    await page.evaluate(fill('campos', { totalIterations: '20', seed: '1' }, 'entrenar'));
    await page.waitFor(`${text('campos-estado')} === 'Entrenamiento concluído'`, kTimeoutMs);
    execFileSync(cli, ['train', path.join(source, 'dat', 'xor.in'), '-o', path.join(work, 'lector.w'),
        '--iterations', '20', '--seed', '1']);
    const winners = JSON.parse(execFileSync(cli, ['winners', path.join(source, 'dat', 'xor.in'),
        path.join(work, 'lector.w'), '--json'], { encoding: 'utf8' })).patterns;
    const tree = await page.accessibilityTree();
    const canvas = tree.find((node) => node.role === 'Canvas' && node.name === 'Presentación del mapa');
    // Each "Neurona (x, y): 2B, 4A" of the description, whose lines the tree joins with spaces.
    const landed = Object.fromEntries((canvas?.description ?? '').split('Neurona (').slice(1).flatMap((part) => {
        const [, x, y, rest] = part.match(/^(\d+), (\d+)\): (.*)$/) ?? [];
        return (rest?.match(/\b\d+[A-G]\b/g) ?? []).map((mark) => [parseInt(mark, 10), `${x},${y}`]);
    }));
    check('la presentación dice a un lector de pantalla dónde cayó cada patrón',
        winners.length === 4 && winners.every((winner) => landed[winner.pattern] === `${winner.x},${winner.y}`),
        JSON.stringify(landed));
    const named = ['Fichero de patrones', 'Fichero de nombres de los patrones', 'Tabla de una hoja de cálculo (CSV)',
        'Fichero de pesos'].filter((name) => !tree.some((node) => node.name === name));
    check('cada selector de ficheros se nombra por lo que toma', named.length === 0, named.join(', '));

    await page.evaluate(`document.getElementById('vista').focus()`);
    await page.press('ArrowDown');
    await page.press('ArrowRight');
    const read = await page.evaluate(`document.getElementById('vista-neurona').textContent`);
    // The pointer over the middle of neuron (1, 1)'s square of a 10 x 10 map.
    const pointed = await page.evaluate(`(() => {
        const canvas = document.getElementById('vista');
        const box = canvas.getBoundingClientRect();
        canvas.dispatchEvent(new MouseEvent('mousemove', { clientX: box.left + box.width * 70.5 / 640,
            clientY: box.top + box.height * 100.5 / 480 }));
        return canvas.title;
    })()`);
    check('el cursor del teclado lee la historia de la neurona como el puntero sobre ella',
        read.startsWith('Neurona (1, 1)') && read === pointed, `${read} | ${pointed}`);
});

// The layout: on a laptop's screen the display and all its buttons are in view together, and
// on a tablet or a phone the display comes before the controls.
const kLayouts = [
    { size: '1366,768', together: true },
    { size: '1280,800', together: true },
    { size: '800,1000', together: false },
    { size: '390,844', together: false, phone: true },
];
for (const layout of kLayouts) {
    await withPage(async (page) => {
        await page.evaluate(chooseSample('iris.in'));
        await page.evaluate(fill('campos', { totalIterations: '5' }, 'entrenar'));
        await page.waitFor(`${text('campos-estado')} === 'Entrenamiento concluído'`, kTimeoutMs);
        const boxes = await page.evaluate(`(() => {
            const box = (element) => { const r = element.getBoundingClientRect();
                return { top: r.top, bottom: r.bottom, left: r.left, right: r.right }; };
            return { canvas: box(document.getElementById('vista')),
                controls: box(document.getElementById('controles')),
                buttons: [...document.querySelectorAll('#botones-presentacion button')].map(box),
                width: window.innerWidth, height: window.innerHeight };
        })()`);
        const inView = (box) => box.top >= 0 && box.left >= 0 && box.bottom <= boxes.height && box.right <= boxes.width;
        if (layout.together) {
            check(`a ${layout.size} la presentación y sus botones se ven juntos`,
                boxes.buttons.length >= 9 && boxes.buttons.every(inView) && inView(boxes.canvas)
                && boxes.canvas.bottom - boxes.canvas.top > boxes.height / 2, JSON.stringify(boxes.canvas));
        } else {
            check(`a ${layout.size} la presentación va antes que los controles`,
                boxes.canvas.bottom <= boxes.controls.top && boxes.canvas.right <= boxes.width,
                JSON.stringify([boxes.canvas, boxes.controls]));
        }
        if (layout.phone) {
            // What a finger touches, and "Entrenar" in view with the display.
            const phone = await page.evaluate(`(() => {
                const shown = [...document.querySelectorAll('button, select, input, label.boton')]
                    .filter((element) => element.getClientRects().length > 0 && !element.closest('[hidden]'));
                const small = shown.filter((element) => element.getBoundingClientRect().height < 24)
                    .map((element) => element.id || element.textContent.trim().slice(0, 20));
                const train = document.getElementById('entrenar').getBoundingClientRect();
                return { small, train: { top: train.top, bottom: train.bottom } };
            })()`);
            check(`a ${layout.size} "Entrenar" se ve con la presentación y se toca con el dedo`,
                phone.small.length === 0 && inView(boxes.canvas) && phone.train.top >= 0
                && phone.train.bottom <= boxes.height, JSON.stringify(phone));
            const enlarged = await page.evaluate(`(() => {
                document.getElementById('ampliar').click();
                const canvas = document.getElementById('vista');
                return { shown: canvas.getBoundingClientRect().width, pixels: canvas.width,
                    pressed: document.getElementById('ampliar').getAttribute('aria-pressed'),
                    text: canvas.textContent.length };
            })()`);
            check(`a ${layout.size} "Ampliar" muestra la presentación a su tamaño, con sus textos legibles`,
                enlarged.shown >= 640 && enlarged.pixels >= 640 && enlarged.pressed === 'true' && enlarged.text > 0,
                JSON.stringify(enlarged));
        }
    }, layout.size);
}

// Printing: one page with the display alone, drawn at the paper's width in print colours
// whether or not the screen shows them, and the screen's display back afterwards.
await withPage(async (page) => {
    await page.evaluate(chooseSample('xor.in'));
    await page.evaluate(fill('campos', { totalIterations: '5' }, 'entrenar'));
    await page.waitFor(`${text('campos-estado')} === 'Entrenamiento concluído'`, kTimeoutMs);
    await page.evaluate(`document.querySelector('[data-display="analysis"]').click()`);
    const paper = (printColours) => page.evaluate(`(() => {
        const canvas = document.getElementById('vista');
        document.getElementById('imprimir').checked = ${printColours};
        window.dispatchEvent(new Event('beforeprint'));
        const printed = { width: canvas.width, image: canvas.toDataURL(), title: document.title };
        window.dispatchEvent(new Event('afterprint'));
        printed.after = canvas.width;
        return printed;
    })()`);
    const onScreen = await paper(false);
    const checked = await paper(true);
    check('en papel la presentación se dibuja fina y en colores de impresión',
        onScreen.width > 1500 && onScreen.image === checked.image && onScreen.after < onScreen.width
        && onScreen.title === 'ANALISIS DE PESOS: FICHERO xor.in', `${onScreen.width} «${onScreen.title}»`);
    await page.emulateMedia('print');
    const printed = await page.evaluate(`(() => {
        const shown = (id) => getComputedStyle(document.getElementById(id)).display !== 'none';
        const canvas = document.getElementById('vista').getBoundingClientRect();
        return { controls: shown('controles'), buttons: shown('botones-presentacion'),
            header: getComputedStyle(document.querySelector('header')).display !== 'none',
            canvasWidth: canvas.width, bodyWidth: document.body.getBoundingClientRect().width };
    })()`);
    await page.emulateMedia('');
    check('en papel no va el formulario y la presentación ocupa el ancho',
        !printed.controls && !printed.buttons && !printed.header
        && Math.abs(printed.canvasWidth - printed.bodyWidth) < 2, JSON.stringify(printed));
    const pdf = (await page.printToPdf()).toString('latin1');
    const pages = (pdf.match(/\/Type\s*\/Page\b(?!s)/g) || []).length;
    check('se imprime en una página', pages === 1, `${pages} páginas`);
});

// A Spanish spreadsheet's export imported: the separators found, a column that is no number
// refused with its place, then given the type's role; the patterns load and train.
await withPage(async (page) => {
    const table = path.join(work, 'flores.csv');
    writeFileSync(table, '\ufeff;largo;ancho;alto;especie\r\nflor 1;5,1;3,5;1,4;setosa\r\n'
        + 'flor 2;4,9;;1,4;setosa\r\nflor 3;7;3,2;4,7;versicolor\r\nflor 4;6,4;3,2;4,5;versicolor\r\n'
        + 'flor 5;6,3;3,3;6;virginica\r\nflor 6;5,8;2,7;5,1;virginica\r\n');
    await page.chooseFiles('#fichero-tabla', [table]);
    const found = await page.waitFor(`!document.getElementById('importar-formulario').hidden && {
        delimiter: document.getElementById('importar-separador').value,
        decimal: document.getElementById('importar-decimal').value,
        roles: [...document.querySelectorAll('#importar-tabla select')].map((select) => select.value),
        first: document.querySelector('#importar-tabla tbody td:nth-child(2)').textContent }`, kTimeoutMs);
    check('la tabla se importa con su separador y su coma decimal',
        found && found.delimiter === ';' && found.decimal === ',' && found.first === '5,1'
        && found.roles.join() === 'name,component,component,component,component', JSON.stringify(found));
    await page.evaluate(`document.getElementById('importar').click()`);
    const refused = await page.waitFor(
        `document.getElementById('importar-estado').classList.contains('error') && ${text('importar-estado')}`,
        kTimeoutMs);
    check('una columna que no es numérica se rechaza con su sitio',
        refused && refused.startsWith('flores.csv, línea 2, columna 5: la columna «especie» no es numérica'), refused);
    await page.evaluate(`(() => {
        document.querySelector('[name="papel-4"]').value = 'type';
        document.getElementById('importar').click();
    })()`);
    check('los patrones importados se cargan',
        await page.waitFor(`${text('patrones-estado')} === 'flores.in: 6 patrones.'`, kTimeoutMs),
        await page.evaluate(text('importar-estado')));
    await page.evaluate(fill('campos', { totalIterations: '5', seed: '2', neuronsX: '4', neuronsY: '4' }, 'entrenar'));
    await page.waitFor(`${text('campos-estado')} === 'Entrenamiento concluído'`, kTimeoutMs);
    const trained = await page.evaluate(`document.getElementById('vista').textContent`);
    check('se entrena con los patrones importados', trained.includes('FICHERO flores.in'), trained);
    // The scaling file goes beside the patterns, so the neuron's story names their components.
    const story = await page.evaluate(`(() => {
        const canvas = document.getElementById('vista');
        const box = canvas.getBoundingClientRect();
        canvas.dispatchEvent(new MouseEvent('mousemove', {
            clientX: box.left + ((10 + 18) / 640) * box.width, clientY: box.top + ((40 + 18) / 480) * box.height }));
        return canvas.title;
    })()`);
    check('la historia de la neurona nombra los componentes importados',
        /\nPesos: largo -?\d\.\d{3}, ancho -?\d\.\d{3}, alto -?\d\.\d{3}$/.test(story), story);
    // The report tells where the patterns came from, as the window's and nalvor-cli's do.
    const origin = await page.evaluate(`(() => {
        document.getElementById('ver-informe').click();
        return Object.fromEntries([...document.querySelectorAll('#informe tr')]
            .map((line) => [line.cells[0].textContent, line.cells[1].textContent]));
    })()`);
    check('el informe nombra la tabla, sus filas, sus columnas, la escala y las clases',
        origin['Tabla de origen']?.startsWith('flores.csv') && origin['Filas de la tabla'] === 'todas'
        && origin.Columnas === 'columna 1 (nombre), largo (componente), ancho (componente), alto (componente), especie (tipo)'
        && origin.Escala === 'de 0 a 1 (range) en cada componente'
        && origin.Tipos === 'TIPO A = setosa, TIPO B = versicolor, TIPO C = virginica', JSON.stringify(origin));
});

// A large table, shown and not judged: how long it takes to read and import, and the longest
// turn of the page's own thread meanwhile, which is what a click waits for at most.
await withPage(async (page) => {
    const table = path.join(work, 'grande.csv');
    const lines = ['a;b;c;d;e;f;g;h;clase'];
    for (let row = 0; row < 120000; ++row) {
        lines.push(`${Array.from({ length: 8 }, (_, c) => ((row * 31 + c * 7) % 1000) / 10).join(';')};c${row % 3}`);
    }
    writeFileSync(table, `${lines.join('\n')}\n`);
    await page.evaluate(startTurnProbe);
    await page.evaluate('window.importStarted = performance.now()');
    await page.chooseFiles('#fichero-tabla', [table]);
    await page.waitFor(`!document.getElementById('importar-formulario').hidden`, kTimeoutMs);
    await page.evaluate(`(() => {
        document.querySelector('[name="papel-8"]').value = 'type';
        document.getElementById('importar').click();
        return true;
    })()`);
    const loaded = await page.waitFor(`${text('patrones-estado')}.startsWith('grande.in: ') && {
        ms: performance.now() - window.importStarted, longest: window.longestTurn }`, kTimeoutMs);
    check('una tabla de 120000 filas se lee y se importa', Boolean(loaded),
        loaded ? `(${(loaded.ms / 1000).toFixed(2)} s; el turno más largo de la página, ${loaded.longest.toFixed(1)} ms)`
            : await page.evaluate(`${text('importar-estado')} + ' | ' + ${text('patrones-estado')}`));
});

// A table read as one column with another separator: the separator to try is named, in the
// preview's status and in the refusal.
await withPage(async (page) => {
    const table = path.join(work, 'puntoycoma.csv');
    writeFileSync(table, 'a;b;c\n1;2;x\n');
    await page.chooseFiles('#fichero-tabla', [table]);
    await page.waitFor(`!document.getElementById('importar-formulario').hidden`, kTimeoutMs);
    const hint = 'La tabla se lee como una sola columna: pruebe el separador de campos «Punto y coma».';
    await page.evaluate(`(() => {
        const separator = document.getElementById('importar-separador');
        separator.value = ',';
        separator.dispatchEvent(new Event('change'));
        return true;
    })()`);
    // The table is read again in a worker: the status follows when it is done.
    const status = await page.waitFor(`${text('importar-estado')}.includes('1 columna') && ${text('importar-estado')}`,
        kTimeoutMs);
    check('leída con comas, la tabla de una columna nombra el separador que probar',
        status === `puntoycoma.csv (UTF-8): 1 fila de datos en 1 columna. ${hint}`, status);
    await page.evaluate(`document.getElementById('importar').click()`);
    const refused = await page.waitFor(
        `document.getElementById('importar-estado').classList.contains('error') && ${text('importar-estado')}`,
        kTimeoutMs);
    check('y su rechazo también', refused && refused.endsWith(hint), refused);
});

// A table as Spanish Excel saves it, in Windows-1252: the encoding found and said, the accents
// shown and imported right; UTF-8 chosen instead is refused and the choice goes back.
await withPage(async (page) => {
    const table = path.join(work, 'senales.csv');
    writeFileSync(table, Buffer.from('Nombre;Año;Clase\r\nÑandú;1,5;Señal\r\nPingüino;2;Ruido\r\n', 'latin1'));
    await page.chooseFiles('#fichero-tabla', [table]);
    const found = await page.waitFor(`!document.getElementById('importar-formulario').hidden && {
        status: ${text('importar-estado')},
        header: [...document.querySelectorAll('#importar-tabla thead tr:first-child td')].map((cell) => cell.textContent),
        first: document.querySelector('#importar-tabla tbody td').textContent }`, kTimeoutMs);
    check('una tabla en Windows-1252 se lee con sus acentos y se dice su codificación',
        found && found.status.startsWith('senales.csv (Windows-1252): 2 filas')
        && found.header.join() === 'Nombre,Año,Clase' && found.first === 'Ñandú', JSON.stringify(found));
    await page.evaluate(`(() => {
        const choice = document.getElementById('importar-codificacion');
        choice.value = 'utf-8';
        choice.dispatchEvent(new Event('change'));
    })()`);
    const refused = await page.waitFor(`document.getElementById('importar-estado').classList.contains('error') && {
        status: ${text('importar-estado')}, choice: document.getElementById('importar-codificacion').value }`, kTimeoutMs);
    check('leída como UTF-8 se rechaza y la elección vuelve a la que la leyó',
        refused && refused.status.includes('la tabla no está en UTF-8: el byte 0xF1') && refused.choice === 'auto',
        JSON.stringify(refused));
    await page.evaluate(`(() => {
        document.querySelector('[name="papel-0"]').value = 'name';
        document.querySelector('[name="papel-2"]').value = 'type';
        document.getElementById('importar').click();
    })()`);
    check('los patrones de la tabla en Windows-1252 se cargan',
        await page.waitFor(`${text('patrones-estado')} === 'senales.in: 2 patrones.'`, kTimeoutMs),
        await page.evaluate(text('importar-estado')));
    const imported = await page.evaluate(text('importar-estado'));
    check('sus tipos llevan sus acentos', imported.includes('tipos: A Señal 1, B Ruido 1'), imported);
});

rmSync(work, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
if (checks.failures > 0) {
    console.error(`${checks.failures} fallos en los flujos de la página`);
    process.exit(1);
}
