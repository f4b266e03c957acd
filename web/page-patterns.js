// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// The patterns: a sample of the program's or a file of the user's. A refused file changes
// nothing, and the same file chosen again, mended, is read again.
NalvorPage.addTool({
    install(page) {
        const { $, say } = NalvorPage;

        for (const name of Object.keys(window.NALVOR_SAMPLES)) {
            const option = document.createElement('option');
            option.value = name;
            option.textContent = name;
            $('muestra').append(option);
        }

        // Whether the patterns were read; their name and count, or the file's refusal, shown. An
        // imported table's patterns come with their scaling file.
        page.loadPatterns = (name, text, scaling = '') => {
            const problem = page.session.loadPatterns(name, text, scaling);
            if (problem) {
                say($('patrones-estado'), problem, true);
            } else {
                const status = page.session.status();
                say($('patrones-estado'), `${name}: ${status.patternCount} patrones.`, false);
                page.patternsChanged?.();
            }
            page.update();
            return !problem;
        };

        $('muestra').addEventListener('change', (event) => {
            const name = event.target.value;
            if (name) {
                page.loadPatterns(name, window.NALVOR_SAMPLES[name]);
            }
        });
        $('fichero-patrones').addEventListener('change', async (event) => {
            const file = event.target.files[0];
            if (file) {
                page.loadPatterns(file.name, await file.text());
            }
            // Else choosing the same file again would not be seen.
            event.target.value = '';
        });

        NalvorPage.onUpdate((status) => {
            $('muestra').disabled = status.busy;
            $('fichero-patrones').disabled = status.busy;
        });
    },
});
