// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// Printing the display: the print style sheet leaves the canvas alone on one page, at its
// width, drawn again for paper, finer and in print colours, then as before; the document takes
// the display's title, which the browser prints in the page's header.
NalvorPage.addTool({
    install(page) {
        const { $ } = NalvorPage;
        const kPaperWidth = 2400;
        let onScreen = null;
        const pageTitle = document.title;

        window.addEventListener('beforeprint', () => {
            const status = page.session.status();
            if (!status.hasWeights || status.training) {
                return;
            }
            onScreen = page.shown;
            page.draw(page.shown, true, kPaperWidth);
            document.title = page.session.status().title;
        });
        window.addEventListener('afterprint', () => {
            document.title = pageTitle;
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
