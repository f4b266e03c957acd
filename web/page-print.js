// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// Printing the display: the print style sheet leaves the title and the canvas alone on the
// page, and the canvas is drawn again for paper, finer and in print colours, then as before.
NalvorPage.addTool({
    install(page) {
        const { $ } = NalvorPage;
        const kPaperWidth = 2400;
        let onScreen = null;

        window.addEventListener('beforeprint', () => {
            const status = page.session.status();
            if (!status.hasWeights || status.training) {
                return;
            }
            onScreen = page.shown;
            page.draw(page.shown, true, kPaperWidth);
        });
        window.addEventListener('afterprint', () => {
            if (onScreen) {
                page.draw(onScreen);
                onScreen = null;
            }
        });
        $('imprimir-vista').addEventListener('click', () => window.print());

        NalvorPage.onUpdate((status) => {
            $('imprimir-vista').disabled = !status.hasWeights;
        });
    },
});
