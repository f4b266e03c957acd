// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// Training, as the window trains: the dialogs' fields checked by their rules, the run in slices
// of at most a few milliseconds so that the page answers throughout, the training display with
// its counters drawn at most once a frame, the parameters changed while it waits as the window's
// modal dialog holds it, and the abort that keeps the iterations still to go for a continued run.
// The status line says when a run starts and ends and what went wrong, for a screen reader to
// announce; the counters change beside it, silently.
NalvorPage.addTool({
    install(page) {
        const { $, say } = NalvorPage;
        // Work per slice; the drawing at most once a frame, so that the run keeps the time.
        const kSliceMs = 16;
        const kFrameMs = 66;
        const kSeed = { name: 'seed', value: '1', low: '0', high: '65535' };
        const kRandomLabels = {
            radius: 'Radio inicial de vecindad',
            totalIterations: 'Número de iteraciones hasta finalizar entrenamiento',
            learningRate: 'Ritmo inicial de aprendizaje',
            deltaIterations: 'Número de iteraciones hasta alcanzar delta = 1',
            epsilonIterations: 'Número de iteraciones hasta alcanzar eps = 0.01',
            lowerLimit: 'Límite inferior',
            upperLimit: 'Límite superior',
            neuronsX: 'Neuronas en la dirección X',
            neuronsY: 'Neuronas en la dirección Y',
            refreshEvery: 'Refresca pantalla cada … iteraciones',
            seed: 'Semilla',
        };
        const kPretrainedLabels = {
            deltaIterations: 'Iteraciones hasta alcanzar delta = 1',
            totalIterations: 'Iteraciones hasta finalizar entrenamiento',
            epsilonIterations: 'Iteraciones hasta alcanzar eps = 0.01',
            refreshEvery: 'Refresca pantalla cada … iteraciones',
            learningRate: 'Ritmo de aprendizaje',
            radius: 'Radio de vecindad',
            seed: 'Semilla',
        };
        const query = page.query;
        NalvorPage.buildFields($('campos'),
            [...page.nalvor.Session.randomWeightsFields(), { ...kSeed, value: query.get('semilla') ?? '1' }],
            kRandomLabels, query);

        // Resolved whenever a run ends, for the callers that wait for it.
        let ended = () => {};
        let aborted = false;
        // While the change of parameters is open, the run waits, as behind the window's dialog.
        let held = false;
        let drawnAt = 0;
        const channel = new MessageChannel();

        // "Velocidad", as in the window: the steps of every run held to so many a second,
        // counted from the moment the speed was chosen or the run started; remembered.
        const kSpeedKey = 'nalvor.velocidad';
        const speed = $('velocidad');
        for (const { value, label, intervalMs } of page.nalvor.Session.runSpeeds()) {
            speed.add(new Option(label, String(intervalMs)));
            speed.options[speed.options.length - 1].dataset.speed = String(value);
        }
        try {
            const remembered = [...speed.options].findIndex((option) =>
                option.dataset.speed === window.localStorage.getItem(kSpeedKey));
            speed.selectedIndex = Math.max(0, remembered);
        } catch {
            speed.selectedIndex = 0;
        }
        let paceStart = 0;
        let pacedSteps = 0;
        function pace() {
            paceStart = performance.now();
            pacedSteps = 0;
        }
        speed.addEventListener('change', () => {
            pace();
            try {
                window.localStorage.setItem(kSpeedKey, speed.selectedOptions[0].dataset.speed);
            } catch {
                // A page that may keep nothing forgets the speed when it closes.
            }
        });
        // The steps that the speed allows now, and how long until the next when none.
        function allowed() {
            const interval = Number(speed.value);
            if (interval === 0) {
                return { steps: 0x7fffffff, waitMs: 0 };
            }
            const elapsed = performance.now() - paceStart;
            const steps = Math.floor(elapsed / interval) + 1 - pacedSteps;
            return { steps, waitMs: interval - (elapsed % interval) };
        }

        // The map's two errors at its last refresh, as nalvor-cli quality measures them.
        function errors(status) {
            return `Error de cuantificación ${status.quantizationError.toPrecision(6)}, ` +
                `error topográfico ${status.topographicError.toPrecision(6)}`;
        }

        function showCounters() {
            const status = page.session.status();
            $('contadores').textContent = `Iteración ${status.iteration} de ${status.totalIterations}`;
            $('errores').textContent = errors(status);
        }

        function drawRun() {
            page.draw('training');
            page.drawCurve?.();
            drawnAt = performance.now();
        }

        // One slice queued at a time, whoever asks for it: the run's own turns, the workers'
        // iterations as they come, the end of a wait.
        let queued = false;
        function queueSlice() {
            if (!queued) {
                queued = true;
                channel.port2.postMessage(0);
            }
        }
        const workers = page.runWorkers;
        workers.onProgress = () => {
            if (page.session.status().training) {
                queueSlice();
            }
        };

        function slice() {
            queued = false;
            if (held) {
                return;
            }
            const { steps, waitMs } = allowed();
            if (steps <= 0) {
                setTimeout(queueSlice, waitMs);
                return;
            }
            const before = page.session.status().iteration;
            const running = page.session.trainFor(kSliceMs, Math.min(steps, workers.stepsAllowed()));
            const after = page.session.status();
            pacedSteps += after.iteration - before;
            workers.applied();
            const more = workers.stepsAllowed();
            if (running) {
                // A run held to a speed shows each of its steps.
                if (performance.now() - drawnAt >= kFrameMs || Number(speed.value) > 0) {
                    drawRun();
                    showCounters();
                }
                // With the workers, the next slice comes with their next iterations or rows.
                if (!workers.active || (after.received > 0 && more > 0)) {
                    queueSlice();
                }
                return;
            }
            workers.stop();
            drawRun();
            showCounters();
            if (!aborted) {
                say($('campos-estado'), 'Entrenamiento concluído', false);
                $('errores').textContent = errors(page.session.status());
            }
            $('cambio-parametros').hidden = true;
            page.update();
            ended();
        }
        channel.port1.onmessage = slice;

        // Whether the run started; else its refusal is beside its field in the form.
        function start(form, refusal) {
            if (refusal) {
                NalvorPage.showRefusal(form, refusal);
                return false;
            }
            NalvorPage.clearRefusals(form);
            aborted = false;
            held = false;
            pace();
            page.update();
            const status = page.session.status();
            say($('campos-estado'), `Entrenamiento en curso: ${status.totalIterations} iteraciones.`, false);
            // As the run's first step: the map as it starts, then the iterations.
            drawRun();
            showCounters();
            workers.begin();
            queueSlice();
            return true;
        }

        // A run from random weights with the form's values; resolved once it has ended.
        page.train = () => new Promise((resolve) => {
            ended = resolve;
            const form = $('campos');
            workers.prepare();
            if (!start(form, page.session.startTraining(NalvorPage.fieldTexts(form)))) {
                resolve();
            }
        });

        // The form of a continued run, as the dialog fills it from the weight file just read.
        page.offerContinuation = () => {
            NalvorPage.buildFields($('campos-continuar'),
                [...page.session.continueFields(), { ...kSeed, value: NalvorPage.fieldTexts($('campos')).seed }],
                kPretrainedLabels, null);
            $('continuacion').hidden = false;
        };
        page.patternsChanged = () => {
            $('continuacion').hidden = true;
        };

        $('entrenar').addEventListener('click', () => page.train());
        $('continuar').addEventListener('click', () => {
            const form = $('campos-continuar');
            workers.prepare();
            start(form, page.session.continueTraining(NalvorPage.fieldTexts(form)));
        });
        $('abortar').addEventListener('click', () => {
            const before = page.session.status();
            if (!before.training) {
                return;
            }
            const message = page.session.abort();
            aborted = true;
            // A run held by the open panel, or waiting for the workers, is stopped where it is and
            // ends as any other.
            $('cambio-parametros').hidden = true;
            held = false;
            queueSlice();
            const after = page.session.status();
            say($('campos-estado'), `${message} Detenido en la iteración ${before.iteration}: ` +
                `quedan ${after.deltaIterations} iteraciones hasta delta = 1 y ` +
                `${after.epsilonIterations} hasta eps = 0.01.`, false);
        });
        // The panel closed, and the run going on from where it waited; focus back on its button.
        function closeParameters() {
            $('cambio-parametros').hidden = true;
            $('parametros').focus();
            if (held) {
                held = false;
                pace();
                queueSlice();
            }
        }
        $('parametros').addEventListener('click', () => {
            // The values of the moment it opens, which stay while it is open.
            held = page.session.status().training;
            if (held) {
                // The display and counters where the run waits.
                drawRun();
                showCounters();
            }
            NalvorPage.buildFields($('campos-parametros'), page.session.parameterFields(),
                kPretrainedLabels, null);
            $('cambio-parametros').hidden = false;
            $('campos-parametros').querySelector('input').focus();
        });
        $('parametros-aceptar').addEventListener('click', () => {
            const form = $('campos-parametros');
            const refusal = page.session.changeParameters(NalvorPage.fieldTexts(form));
            if (refusal) {
                NalvorPage.showRefusal(form, refusal);
            } else {
                // The workers trained ahead with the old values: they go on from here.
                workers.restart();
                closeParameters();
            }
        });
        $('parametros-cancelar').addEventListener('click', closeParameters);
        $('cambio-parametros').addEventListener('keydown', (event) => {
            if (event.key === 'Escape') {
                event.preventDefault();
                closeParameters();
            }
        });
        for (const id of ['campos', 'campos-continuar', 'campos-parametros']) {
            $(id).addEventListener('submit', (event) => event.preventDefault());
        }

        NalvorPage.onUpdate((status) => {
            const hasPatterns = status.patterns !== '';
            $('entrenar').disabled = !hasPatterns || status.busy;
            $('continuar').disabled = !status.hasWeights || status.busy;
            $('abortar').disabled = !status.training;
            $('parametros').disabled = !status.training;
            for (const input of $('campos').elements) {
                input.disabled = status.busy;
            }
        });
    },
});
