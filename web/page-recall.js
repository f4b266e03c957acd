// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// The window's recall pattern by pattern: the display's button starts it on the first pattern,
// "Siguiente" shows the next, the one after the last ends it with every pattern on the map,
// and "Abortar" ends it at once.
NalvorPage.addTool({
    install(page) {
        const { $, say } = NalvorPage;

        function show() {
            const status = page.session.status();
            page.draw(status.recalling ? 'recall' : 'training');
            say($('presentacion-estado'), status.recalling
                ? `Patrón ${status.currentPattern} de ${status.patternCount}` : '', false);
            page.update();
        }

        page.choose.recall = () => {
            if (page.session.status().patternCount > 0) {
                page.session.startPatternRecall();
            }
            show();
        };
        $('siguiente').addEventListener('click', () => {
            page.session.nextPattern();
            show();
        });
        // The right arrow is "Siguiente", as the window's key, wherever it does not move a caret.
        document.addEventListener('keydown', (event) => {
            const typing = event.target.closest?.('input, select, textarea');
            if (event.key === 'ArrowRight' && !typing && !$('siguiente').hidden) {
                event.preventDefault();
                $('siguiente').click();
            }
        });
        $('abortar').addEventListener('click', () => {
            if (page.session.status().recalling) {
                page.session.abort();
                page.draw('training');
                say($('presentacion-estado'), '', false);
                page.update();
            }
        });

        NalvorPage.onUpdate((status) => {
            $('siguiente').hidden = !status.recalling;
            if (status.recalling) {
                $('abortar').disabled = false;
            }
        });
    },
});
