// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// The weights: downloaded as the weight file NAME.w that the program and nalvor-cli read,
// exported as patterns, or opened to be studied and trained further.
NalvorPage.addTool({
    install(page) {
        const { $, say } = NalvorPage;

        $('descargar').addEventListener('click', () => {
            const name = `${NalvorPage.stem(page.session.status().patterns)}.w`;
            NalvorPage.download(name, page.session.downloadWeightFile(name));
            say($('pesos-estado'), `Pesos grabados como ${name}.`, false);
        });
        $('exportar').addEventListener('click', () => {
            const name = `${NalvorPage.stem(page.session.status().patterns)}.inp`;
            NalvorPage.download(name, page.session.exportText());
            say($('pesos-estado'), `Pesos grabados como patrones en ${name}.`, false);
        });

        // Whether the weights were read; a refused file changes nothing.
        page.loadWeights = (name, text) => {
            const problem = page.session.loadWeights(name, text);
            if (problem) {
                say($('pesos-estado'), problem, true);
            } else {
                say($('pesos-estado'), `${name}: pesos abiertos.`, false);
                page.offerContinuation();
                page.draw('training');
            }
            page.update();
            return !problem;
        };
        $('fichero-pesos').addEventListener('change', async (event) => {
            const file = event.target.files[0];
            if (file) {
                page.loadWeights(file.name, await file.text());
            }
            event.target.value = '';
        });

        NalvorPage.onUpdate((status) => {
            $('descargar').disabled = !status.hasWeights;
            $('exportar').disabled = !status.hasWeights;
            $('fichero-pesos').disabled = status.patterns === '' || status.busy;
        });
    },
});
