// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// The page: a pattern file, a run trained a refresh at a time between the page's own events,
// and the displays drawn by the simulator on the canvas. A query string such as
// ?muestra=iris.in&semilla=7&neuronsX=6&presentaciones=training,analysis&lienzo=640x480 trains
// on load, opens the weight file it would download as mapa.pes and leaves each display's image
// in the page, for tests.
(async function () {
    // The dialogs' labels for their fields.
    const kLabels = {
        upperLimit: 'Límite superior',
        lowerLimit: 'Límite inferior',
        neuronsX: 'Neuronas en la dirección X',
        neuronsY: 'Neuronas en la dirección Y',
        learningRate: 'Ritmo inicial de aprendizaje',
        radius: 'Radio inicial de vecindad',
        epsilonIterations: 'Número de iteraciones hasta alcanzar eps = 0.01',
        deltaIterations: 'Número de iteraciones hasta alcanzar delta = 1',
        totalIterations: 'Número de iteraciones hasta finalizar entrenamiento',
        refreshEvery: 'Refresca pantalla cada … iteraciones',
        display: 'Presentación',
        pattern: 'Patrón',
        discrimination: 'Discriminación',
        positiveSaturation: 'Saturación positiva',
        negativeSaturation: 'Saturación negativa',
    };
    const $ = (id) => document.getElementById(id);
    const canvas = $('vista');
    const query = new URLSearchParams(window.location.search);

    await document.fonts.load('16px NalvorSans');
    const nalvor = await createNalvor();
    const session = new nalvor.Session();

    function say(element, text, failed) {
        element.textContent = text;
        element.classList.toggle('error', Boolean(failed));
    }

    function buildFields(form, fields) {
        form.replaceChildren();
        for (const field of fields) {
            const label = document.createElement('label');
            label.textContent = kLabels[field.name] || field.name;
            const input = document.createElement('input');
            input.name = field.name;
            input.value = query.get(field.name) ?? field.value;
            input.title = `de ${field.low} a ${field.high}`;
            input.inputMode = 'decimal';
            label.append(input);
            form.append(label);
        }
    }

    function fieldTexts(form) {
        const texts = {};
        for (const input of form.elements) {
            texts[input.name] = input.value;
        }
        return texts;
    }

    buildFields($('campos'), nalvor.Session.randomWeightsFields());
    for (const field of nalvor.Session.displayFields()) {
        const input = $(field.name);
        input.value = field.value;
        input.min = field.low;
        input.max = field.high;
    }

    // One button per display of the module's table.
    for (const display of nalvor.Session.displayButtons()) {
        const button = document.createElement('button');
        button.type = 'button';
        button.dataset.display = display.name;
        button.textContent = display.label;
        button.disabled = true;
        $('botones-presentacion').append(button);
    }

    for (const name of Object.keys(window.NALVOR_SAMPLES)) {
        const option = document.createElement('option');
        option.value = name;
        option.textContent = name;
        $('muestra').append(option);
    }

    function updateButtons() {
        const status = session.status();
        const hasPatterns = status.patterns !== '';
        $('entrenar').disabled = !hasPatterns || status.training;
        $('abortar').disabled = !status.training;
        $('descargar').disabled = !status.hasWeights || status.training;
        $('fichero-pesos').disabled = !hasPatterns || status.training;
        $('continuar').disabled = !status.hasWeights || status.training;
        for (const button of document.querySelectorAll('[data-display]')) {
            button.disabled = !status.hasWeights || status.training;
        }
        $('patron').max = Math.max(1, status.patternCount);
    }

    // The logical space scaled to the canvas as the page shows it, pixel for pixel on the
    // screen, or to the size that ?lienzo=ANCHOxALTO asks for.
    const fixedSize = (query.get('lienzo') || '').match(/^(\d+)x(\d+)$/);
    function fitCanvas() {
        if (fixedSize) {
            canvas.width = Number(fixedSize[1]);
            canvas.height = Number(fixedSize[2]);
            canvas.style.width = `${canvas.width}px`;
            return;
        }
        const width = Math.max(64, Math.round(canvas.clientWidth * window.devicePixelRatio));
        canvas.width = width;
        canvas.height = Math.round((width * 480) / 640);
    }

    let shown = 'training';
    function draw(display) {
        shown = display;
        fitCanvas();
        const options = {
            pattern: $('patron').value,
            discrimination: $('discrimination').value,
            positiveSaturation: $('positiveSaturation').value,
            negativeSaturation: $('negativeSaturation').value,
            print: $('imprimir').checked,
        };
        const refusal = session.draw(display, options, new NalvorCanvasSurface(canvas));
        say($('presentacion-estado'), refusal ? `${kLabels[refusal.field]}: ${refusal.message}` : '',
            Boolean(refusal));
    }

    function loadPatterns(name, text) {
        const problem = session.loadPatterns(name, text);
        if (problem) {
            say($('patrones-estado'), problem, true);
        } else {
            const status = session.status();
            say($('patrones-estado'), `${name}: ${status.patternCount} patrones.`, false);
            $('campos-continuar').hidden = true;
            $('continuar').hidden = true;
        }
        updateButtons();
        return !problem;
    }

    // One refresh's iterations, then the training display, then the page's events.
    let finished = null;
    let aborted = false;
    function trainSlices() {
        const every = Math.max(1, Number(fieldTexts($('campos')).refreshEvery) || 10);
        const running = session.train(every);
        draw('training');
        const status = session.status();
        say($('campos-estado'), `Iteración ${status.iteration} de ${status.totalIterations}`, false);
        if (running) {
            setTimeout(trainSlices, 0);
            return;
        }
        say($('campos-estado'), aborted
            ? `Entrenamiento abortado en la iteración ${status.iteration}` : 'Entrenamiento concluído', false);
        updateButtons();
        if (finished) {
            finished();
        }
    }

    function start(refusal) {
        if (refusal) {
            say($('campos-estado'), `${kLabels[refusal.field] || refusal.field}: ${refusal.message}`, true);
            return false;
        }
        aborted = false;
        updateButtons();
        trainSlices();
        return true;
    }

    function seed() {
        return Math.min(65535, Math.max(0, Math.trunc(Number($('semilla').value) || 0)));
    }

    async function fileText(input) {
        const file = input.files[0];
        return file ? { name: file.name, text: await file.text() } : null;
    }

    $('muestra').addEventListener('change', (event) => {
        const name = event.target.value;
        if (name) {
            loadPatterns(name, window.NALVOR_SAMPLES[name]);
        }
    });
    $('fichero-patrones').addEventListener('change', async (event) => {
        const file = await fileText(event.target);
        if (file) {
            loadPatterns(file.name, file.text);
        }
    });
    $('entrenar').addEventListener('click', () => {
        start(session.startTraining(fieldTexts($('campos')), seed()));
    });
    $('abortar').addEventListener('click', () => {
        aborted = true;
        session.abort();
    });
    $('continuar').addEventListener('click', () => {
        start(session.continueTraining(fieldTexts($('campos-continuar')), seed()));
    });
    $('descargar').addEventListener('click', () => {
        const text = session.weightFileText();
        const link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
        link.download = session.status().patterns.replace(/\.[^.]*$/, '') + '.pes';
        link.click();
        URL.revokeObjectURL(link.href);
    });
    $('fichero-pesos').addEventListener('change', async (event) => {
        const file = await fileText(event.target);
        if (!file) {
            return;
        }
        const problem = session.loadWeights(file.name, file.text);
        if (problem) {
            say($('pesos-estado'), problem, true);
        } else {
            say($('pesos-estado'), `${file.name}: pesos abiertos.`, false);
            buildFields($('campos-continuar'), session.continueFields());
            $('campos-continuar').hidden = false;
            $('continuar').hidden = false;
            draw('training');
        }
        updateButtons();
    });
    for (const button of document.querySelectorAll('[data-display]')) {
        button.addEventListener('click', () => draw(button.dataset.display));
    }
    for (const id of ['patron', 'discrimination', 'positiveSaturation', 'negativeSaturation', 'imprimir']) {
        $(id).addEventListener('change', () => {
            if (!session.status().training && session.status().hasWeights) {
                draw(shown);
            }
        });
    }
    window.addEventListener('resize', () => {
        const status = session.status();
        if (!status.training && status.hasWeights) {
            draw(shown);
        }
    });
    updateButtons();

    // Trained on load: every display asked for drawn in turn, its image kept in an element.
    const sample = query.get('muestra');
    if (sample && loadPatterns(sample, window.NALVOR_SAMPLES[sample] || '')) {
        $('muestra').value = sample;
        $('semilla').value = query.get('semilla') ?? $('semilla').value;
        $('imprimir').checked = query.has('imprimir');
        await new Promise((resolve) => {
            finished = resolve;
            if (!start(session.startTraining(fieldTexts($('campos')), seed()))) {
                resolve();
            }
        });
        const results = document.createElement('pre');
        results.id = 'resultados';
        // Drawn from the weight file, as nalvor-cli render draws them.
        const images = { weights: session.weightFileText() };
        session.loadWeights('mapa.pes', images.weights);
        for (const display of (query.get('presentaciones') || '').split(',').filter(Boolean)) {
            draw(display);
            images[display] = canvas.toDataURL('image/png');
        }
        results.textContent = JSON.stringify(images);
        document.body.append(results);
    }
})();
