// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// The page: the simulator's module, one session, and every tool of NalvorPage installed on it.
// A query string such as
// ?muestra=iris.in&semilla=7&neuronsX=6&presentaciones=training,analysis&lienzo=640x480 trains
// on load, opens the weight file it would download as mapa.w and leaves each display's image
// (and with historia, the maps of the run's history) in the page, for tests; with
// paleta=daltonismo it draws them in the palette of any colour vision.
(async function () {
    const { $ } = NalvorPage;
    await document.fonts.load('16px NalvorSans');
    const nalvor = await createNalvor();
    const page = {
        nalvor,
        session: new nalvor.Session(),
        query: new URLSearchParams(window.location.search),
    };
    page.update = () => NalvorPage.update(page);
    for (const tool of NalvorPage.tools) {
        tool.install(page);
    }
    page.update();
    document.body.dataset.listo = 'sí';

    // Trained on load: every display asked for drawn in turn, its image kept in an element.
    const sample = page.query.get('muestra');
    if (sample && page.loadPatterns(sample, window.NALVOR_SAMPLES[sample] || '')) {
        $('muestra').value = sample;
        $('imprimir').checked = page.query.has('imprimir');
        if (page.query.has('paleta')) {
            $('paleta').checked = page.query.get('paleta') === 'daltonismo';
            $('paleta').dispatchEvent(new Event('change'));
        }
        await page.train();
        const results = document.createElement('pre');
        results.id = 'resultados';
        // Drawn from the weight file, as nalvor-cli render draws them.
        const images = { weights: page.session.weightFileText() };
        // With ?historia, each frame of the run's history with the map it holds as a weight file.
        if (page.query.has('historia')) {
            images.history = page.session.historyFrames().map((frame, index) =>
                ({ ...frame, weights: page.session.historyWeightFileText(index) }));
        }
        page.session.loadWeights('mapa.w', images.weights);
        for (const display of (page.query.get('presentaciones') || '').split(',').filter(Boolean)) {
            page.draw(display);
            images[display] = $('vista').toDataURL('image/png');
        }
        results.textContent = JSON.stringify(images);
        document.body.append(results);
    }
})();
