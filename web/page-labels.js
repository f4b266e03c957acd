// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// The patterns' names: a sample's own label file, read with it, or one the user chooses; and
// the window's story of the neuron under the pointer, with those names, as the canvas's tooltip.
NalvorPage.addTool({
    install(page) {
        const { $, say } = NalvorPage;
        const canvas = $('vista');

        function loadLabels(name, text) {
            const problem = page.session.loadLabels(name, text);
            say($('etiquetas-estado'), problem || `Nombres de ${name}.`, Boolean(problem));
            page.update();
        }

        const loadPatterns = page.loadPatterns;
        page.loadPatterns = (name, text, scaling) => {
            const loaded = loadPatterns(name, text, scaling);
            if (loaded) {
                say($('etiquetas-estado'), '', false);
                const beside = `${NalvorPage.stem(name)}_labels.txt`;
                const labels = window.NALVOR_SAMPLE_LABELS[beside];
                if (labels !== undefined && window.NALVOR_SAMPLES[name] === text) {
                    loadLabels(beside, labels);
                }
            }
            return loaded;
        };
        $('fichero-etiquetas').addEventListener('change', async (event) => {
            const file = event.target.files[0];
            if (file) {
                loadLabels(file.name, await file.text());
            }
            event.target.value = '';
        });

        // The story of the neuron at a logical point of the display shown; a tool that shows
        // something else on the canvas takes this over.
        page.neuronStoryAt = (x, y) => (page.session.status().hasWeights ? page.session.neuronStoryAt(x, y) : '');
        // The logical point under the pointer, as the displays are drawn in 640 x 480.
        canvas.addEventListener('mousemove', (event) => {
            const box = canvas.getBoundingClientRect();
            const x = Math.floor(((event.clientX - box.left) * 640) / box.width);
            const y = Math.floor(((event.clientY - box.top) * 480) / box.height);
            const story = page.neuronStoryAt(x, y);
            if (canvas.title !== story) {
                canvas.title = story;
            }
        });

        // The keyboard's cursor over the neurons of the display shown, from its first: the arrows
        // move it and the story of the neuron under it is read, as the pointer's would be. In
        // the recall pattern by pattern the right arrow stays "Siguiente", as in the window.
        const cursor = { x: 0, y: 0 };
        const kMoves = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
        function readCursor() {
            const centre = page.session.neuronSpotCentre(cursor.x, cursor.y);
            const story = centre ? page.neuronStoryAt(centre.x, centre.y) : '';
            canvas.title = story;
            $('vista-neurona').textContent = story;
        }
        canvas.addEventListener('focus', () => {
            if (page.session.status().hasWeights) {
                readCursor();
            }
        });
        canvas.addEventListener('keydown', (event) => {
            const move = kMoves[event.key];
            const status = page.session.status();
            if (!move || !status.hasWeights || (event.key === 'ArrowRight' && status.recalling)) {
                return;
            }
            event.preventDefault();
            event.stopPropagation();
            cursor.x = Math.min(Math.max(cursor.x + move[0], 0), status.mapX - 1);
            cursor.y = Math.min(Math.max(cursor.y + move[1], 0), status.mapY - 1);
            readCursor();
        });
        canvas.addEventListener('blur', () => {
            $('vista-neurona').textContent = '';
        });

        NalvorPage.onUpdate((status) => {
            $('fichero-etiquetas').disabled = status.patterns === '' || status.busy;
        });
    },
});
