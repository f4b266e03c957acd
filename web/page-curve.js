// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// The learning curve: both errors at every iteration of the map's runs, drawn while it trains
// by the same plot as the window's dock, at the canvas's own pixels, with the moment of the
// history's frame shown marked on it.
NalvorPage.addTool({
    install(page) {
        const { $ } = NalvorPage;
        const canvas = $('curva');
        const kFontPixels = 12;

        page.drawCurve = () => {
            const ratio = window.devicePixelRatio || 1;
            const width = Math.max(100, Math.round(canvas.clientWidth * ratio));
            canvas.width = width;
            canvas.height = Math.round((width * 3) / 5);
            page.session.drawCurveAtMoment(canvas.width, canvas.height, new NalvorCanvasPlot(canvas, kFontPixels * ratio),
                page.momentShown ?? -1);
            // How many iterations it shows, for those who cannot see it.
            canvas.setAttribute('aria-label',
                `Curva de aprendizaje: ${page.session.status().curveRows} iteraciones`);
        };
        window.addEventListener('resize', page.drawCurve);
        NalvorPage.onUpdate(page.drawCurve);
    },
});
