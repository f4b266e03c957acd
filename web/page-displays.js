// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// The displays: a button each, the options their dialogs ask for, and the canvas they are
// drawn on. An option out of its range is refused beside its field and the display on the
// canvas stays as it was.
NalvorPage.addTool({
    install(page) {
        const { $ } = NalvorPage;
        const kLabels = {
            pattern: 'Patrón',
            discrimination: 'Discriminación',
            positiveSaturation: 'Saturación positiva',
            negativeSaturation: 'Saturación negativa',
        };
        const canvas = $('vista');
        const form = $('campos-presentacion');
        NalvorPage.buildFields(form, [{ name: 'pattern', value: '1', low: '1', high: '1' },
            ...page.nalvor.Session.displayFields()], kLabels, null);

        // The logical space scaled to the canvas as the page shows it, pixel for pixel on the
        // screen, or to the size that ?lienzo=ANCHOxALTO asks for.
        const fixedSize = (page.query.get('lienzo') || '').match(/^(\d+)x(\d+)$/);
        function fitCanvas(width) {
            if (width) {
                canvas.width = width;
                canvas.height = Math.round((width * 480) / 640);
            } else if (fixedSize) {
                canvas.width = Number(fixedSize[1]);
                canvas.height = Number(fixedSize[2]);
                canvas.style.width = `${canvas.width}px`;
            } else {
                canvas.width = Math.max(64, Math.round(canvas.clientWidth * window.devicePixelRatio));
                canvas.height = Math.round((canvas.width * 480) / 640);
            }
        }

        function options(print) {
            return { ...NalvorPage.fieldTexts(form), print: print ?? $('imprimir').checked };
        }

        // The drawer's display on the canvas fitted to the page, with the texts drawn as the
        // canvas's own text for those who cannot see it.
        page.paintCanvas = (drawer, width) => {
            fitCanvas(width);
            const surface = new NalvorCanvasSurface(canvas);
            drawer(surface);
            canvas.textContent = surface.texts.join('\n');
        };

        function paint(display, print, width) {
            const refusal = page.session.checkDisplay(display, options(print));
            if (refusal && !page.session.status().training) {
                return refusal;
            }
            page.paintCanvas((surface) => page.session.draw(display, options(print), surface), width);
            // Where each pattern landed and each neuron's value, for those who cannot see it.
            $('vista-descripcion').textContent = page.session.descriptionText();
            return null;
        }

        page.shown = 'training';
        // The display asked for, or the refusal of one of its options beside the field.
        page.draw = (display, print, width) => {
            NalvorPage.clearRefusals(form);
            const refusal = paint(display, print, width);
            if (refusal) {
                if (!NalvorPage.showRefusal(form, refusal)) {
                    NalvorPage.say($('presentacion-estado'), refusal.message, true);
                }
                return false;
            }
            page.shown = display;
            NalvorPage.say($('presentacion-estado'), '', false);
            return true;
        };

        // What a display's button does when a tool does more than draw it.
        page.choose = {};
        // One button per display of the module's table, before the buttons of the run.
        const bar = $('botones-presentacion');
        for (const display of page.nalvor.Session.displayButtons()) {
            const button = document.createElement('button');
            button.type = 'button';
            button.dataset.display = display.name;
            button.textContent = display.label;
            button.disabled = true;
            button.addEventListener('click', () => (page.choose[display.name] || page.draw)(display.name));
            bar.insertBefore(button, $('abortar'));
        }
        // The display shown drawn again with the options as they are now; a tool that shows
        // something else on the canvas takes this over.
        page.redraw = () => {
            const status = page.session.status();
            if (!status.training && status.hasWeights) {
                page.draw(status.recalling ? 'recall' : page.shown);
            }
        };
        $('ampliar').addEventListener('click', () => {
            const enlarged = $('vista-zona').classList.toggle('ampliada');
            $('ampliar').setAttribute('aria-pressed', String(enlarged));
            page.redraw();
        });
        form.addEventListener('change', () => page.redraw());
        form.addEventListener('submit', (event) => {
            event.preventDefault();
            page.redraw();
        });
        $('imprimir').addEventListener('change', () => page.redraw());
        // The palette of any colour vision, as this browser last left it.
        const paletteKey = 'nalvor.paletaParaDaltonismo';
        const choosePalette = () => {
            page.session.setPalette($('paleta').checked ? 'daltonismo' : 'habitual');
        };
        try {
            $('paleta').checked = window.localStorage.getItem(paletteKey) === 'sí';
        } catch {
            // Storage refused: the option starts off.
        }
        choosePalette();
        $('paleta').addEventListener('change', () => {
            choosePalette();
            try {
                window.localStorage.setItem(paletteKey, $('paleta').checked ? 'sí' : 'no');
            } catch {
                // Storage refused: the choice holds for this visit only.
            }
            page.redraw();
        });
        window.addEventListener('resize', () => page.redraw());

        NalvorPage.onUpdate((status) => {
            for (const button of document.querySelectorAll('[data-display]')) {
                button.disabled = !status.hasWeights || status.training || status.recalling;
            }
            form.elements.pattern.title = `de 1 a ${Math.max(1, status.patternCount)}`;
        });
    },
});
