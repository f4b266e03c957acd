// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// The history of the map's runs, below the canvas: a slider over the refreshes it holds, with
// the map in memory at its right end; play and pause at so many frames a second; the iteration
// shown, marked on the learning curve; and its frames as an animated GIF, drawn by the page
// with each text's pixels snapped to the colours it blends and encoded by the module as
// nalvor-cli animate encodes its own. A past frame is drawn from a
// copy of the simulator, so nothing in memory changes; any display drawn, a run among them,
// returns to the map in memory.
NalvorPage.addTool({
    install(page) {
        const { $, say } = NalvorPage;
        // As the window's bar plays its history.
        const kDefaultFramesPerSecond = 5;
        const kMostFramesPerSecond = 30;
        // nalvor-cli animate's frames, the logical space pixel for pixel.
        const kAnimationWidth = 640;
        const kAnimationHeight = 480;
        // Work per slice of the animation, so that the page answers while it is made.
        const kSliceMs = 20;
        const slider = $('historia-cuadro');
        const play = $('historia-reproducir');
        const framesPerSecond = $('historia-cuadros');
        const form = $('campos-animacion');
        NalvorPage.buildFields(form, page.nalvor.Session.animationFields(),
            { delay: 'Milisegundos de cada cuadro (el último, al menos 2000)' }, null);
        framesPerSecond.value = String(kDefaultFramesPerSecond);
        framesPerSecond.max = String(kMostFramesPerSecond);

        // Each frame { iteration, totalIterations }, and the one shown, or null for the map in
        // memory.
        let frames = [];
        let shown = null;
        let player = null;
        let exporting = false;

        function showLabel() {
            let text = 'Sin historia';
            if (shown !== null) {
                text = `Iteración ${frames[shown].iteration} de ${frames[frames.length - 1].iteration}`;
            } else if (frames.length > 0) {
                text = 'Mapa en memoria';
            }
            // Beyond its bound the history keeps one refresh of every so many, and says so.
            const stride = frames.length > 0 ? page.session.historyStride() : 1;
            if (stride > 1) {
                text += ` (guarda 1 de cada ${stride} refrescos)`;
            }
            $('historia-iteracion').textContent = text;
        }

        // The moment shown, marked on the learning curve as the window's dock marks it.
        function markMoment() {
            if ((page.momentShown ?? null) !== shown) {
                page.momentShown = shown;
                page.drawCurve?.();
            }
        }

        function drawPast() {
            page.paintCanvas((surface) => page.session.drawHistoryFrame(shown, $('imprimir').checked, surface));
        }

        function pause() {
            clearInterval(player);
            player = null;
            play.textContent = 'Reproducir';
        }

        // The slider at the map in memory, without drawing it.
        function leave() {
            pause();
            shown = null;
            slider.value = String(frames.length);
            showLabel();
            markMoment();
        }

        function showFrame(index) {
            if (index < 0 || index >= frames.length) {
                const wasPast = shown !== null;
                leave();
                if (wasPast) {
                    redrawPresent();
                }
                return;
            }
            shown = index;
            slider.value = String(index);
            drawPast();
            showLabel();
            markMoment();
        }

        function advance() {
            if (shown === null || shown + 1 >= frames.length) {
                pause();
                return;
            }
            showFrame(shown + 1);
            if (shown + 1 >= frames.length) {
                pause();
            }
        }

        function start() {
            if (frames.length === 0) {
                return;
            }
            if (shown === null || shown + 1 >= frames.length) {
                showFrame(0);
            }
            const rate = Math.min(kMostFramesPerSecond, Math.max(1, Math.round(Number(framesPerSecond.value)) || kDefaultFramesPerSecond));
            clearInterval(player);
            player = setInterval(advance, 1000 / rate);
            play.textContent = 'Pausa';
        }

        // Any display drawn is of the map in memory.
        const drawPresent = page.draw;
        page.draw = (...args) => {
            leave();
            return drawPresent(...args);
        };
        const redrawPresent = page.redraw;
        page.redraw = () => (shown !== null ? drawPast() : redrawPresent());
        const storyOfPresent = page.neuronStoryAt;
        page.neuronStoryAt = (x, y) => (shown !== null ? page.session.historyNeuronStoryAt(shown, x, y) : storyOfPresent(x, y));

        slider.addEventListener('input', () => {
            pause();
            showFrame(Number(slider.value));
        });
        play.addEventListener('click', () => (player !== null ? pause() : start()));
        framesPerSecond.addEventListener('change', () => {
            if (player !== null) {
                start();
            }
        });

        // The frames as a GIF file, drawn here one slice of them at a time and encoded in a
        // worker as they come, with a progress bar; stopped when the history changes meanwhile,
        // as a run started does.
        async function saveAnimation() {
            const status = $('historia-estado');
            const refusal = page.session.beginAnimation(NalvorPage.fieldTexts(form));
            say(status, '', false);
            if (refusal) {
                if (!NalvorPage.showRefusal(form, refusal)) {
                    say(status, refusal.message, true);
                }
                return;
            }
            NalvorPage.clearRefusals(form);
            const count = frames.length;
            const last = frames[count - 1];
            const print = $('imprimir').checked;
            const canvas = document.createElement('canvas');
            canvas.width = kAnimationWidth;
            canvas.height = kAnimationHeight;
            exporting = true;
            const progress = $('historia-progreso');
            progress.max = count;
            progress.value = 0;
            progress.hidden = false;
            page.update();
            const encoder = page.runWorkers.encoder(kAnimationWidth, kAnimationHeight);
            const added = [];
            try {
                for (let index = 0, sliceStart = performance.now(); index < count; ++index) {
                    const surface = new NalvorCanvasSurface(canvas, { crispText: true });
                    page.session.drawHistoryFrame(index, print, surface);
                    const pixels = surface.context.getImageData(0, 0, kAnimationWidth, kAnimationHeight).data;
                    added.push(encoder.add(new Uint8Array(pixels.buffer), page.session.animationFrameDelay(index))
                        .then((fits) => {
                            progress.value += 1;
                            return fits;
                        }));
                    if (performance.now() - sliceStart > kSliceMs) {
                        say(status, `Cuadro ${index + 1} de ${count}…`, false);
                        await new Promise((resolve) => setTimeout(resolve));
                        const now = page.session.historyFrames();
                        if (now.length !== count || now[count - 1].iteration !== last.iteration) {
                            say(status, 'La animación no se grabó: la historia cambió mientras se hacía.', true);
                            return;
                        }
                        sliceStart = performance.now();
                    }
                }
                if (!(await Promise.all(added)).every(Boolean)) {
                    say(status, 'No se puede grabar la animación: un cuadro tiene más de 256 colores.', true);
                    return;
                }
                const bytes = await encoder.finish();
                const name = `${NalvorPage.stem(page.session.status().patterns)}.gif`;
                NalvorPage.download(name, bytes, 'image/gif');
                say(status, `Animación ${name}: ${count} cuadros, ${Math.round(bytes.length / 1024)} KiB.`, false);
            } finally {
                exporting = false;
                progress.hidden = true;
                page.update();
            }
        }
        $('historia-gif').addEventListener('click', saveAnimation);
        form.addEventListener('submit', (event) => event.preventDefault());

        // A history that grew, began afresh or was forgotten shows the map in memory again.
        NalvorPage.onUpdate((status) => {
            const now = page.session.historyFrames();
            const kept = shown !== null && now.length === frames.length;
            frames = now;
            slider.max = String(frames.length);
            if (!kept) {
                leave();
            }
            $('historia').hidden = frames.length === 0;
            const idle = !status.busy && !exporting;
            slider.disabled = !idle;
            play.disabled = !idle;
            $('historia-gif').disabled = !idle;
            showLabel();
        });
    },
});
