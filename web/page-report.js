// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// The practice report: its first page as the program writes it, the map's facts and errors and
// the nalvor-cli command lines that make the map again, as a page of its own that the browser
// prints.
NalvorPage.addTool({
    install(page) {
        const { $ } = NalvorPage;
        const report = $('informe');

        // The curve as the printed report has it: the page's width, 0.45 of it high, its
        // texts 8 points on a page 17 cm wide; drawn fine enough for paper.
        const kCurveWidth = 1600;
        const kCurveHeight = Math.round(kCurveWidth * 0.45);
        const kCurveFontPixels = (kCurveWidth * (8 * 25.4) / 72) / 170;

        function element(tag, text) {
            const made = document.createElement(tag);
            made.textContent = text;
            return made;
        }

        // The map's learning curve, drawn by the dock's plot, as an image: it prints as it shows.
        function curveImage(rows) {
            const canvas = document.createElement('canvas');
            canvas.width = kCurveWidth;
            canvas.height = kCurveHeight;
            page.session.drawCurve(kCurveWidth, kCurveHeight, new NalvorCanvasPlot(canvas, kCurveFontPixels));
            const image = document.createElement('img');
            image.className = 'curva-informe';
            image.src = canvas.toDataURL('image/png');
            image.alt = `Curva de aprendizaje: ${rows} iteraciones`;
            return image;
        }

        page.showReport = () => {
            const today = new Date();
            const two = (value) => String(value).padStart(2, '0');
            const first = page.session.reportFirstPage(
                `${two(today.getDate())}/${two(today.getMonth() + 1)}/${today.getFullYear()}`,
                $('alumno').value.trim());
            const facts = document.createElement('table');
            for (const fact of first.facts) {
                const row = facts.insertRow();
                row.append(element('th', fact.label));
                row.insertCell().textContent = fact.value;
            }
            const closing = first.closing.map((paragraph) =>
                element(paragraph.startsWith('nalvor-cli ') ? 'pre' : 'p', paragraph));
            const curve = first.curveRows > 0
                ? [element('h3', 'Curva de aprendizaje'), curveImage(first.curveRows)] : [];
            // Under the title, as the window's report names the student.
            const student = first.student ? [element('p', first.student)] : [];
            student.forEach((line) => { line.className = 'alumno-informe'; });
            report.replaceChildren(element('h2', first.title), ...student, element('p', first.date), facts,
                ...curve, element('h3', first.closingHeading), ...closing);
            report.hidden = false;
            $('imprimir-informe').hidden = false;
        };
        $('ver-informe').addEventListener('click', page.showReport);
        $('imprimir-informe').addEventListener('click', () => {
            document.body.classList.add('imprime-informe');
            window.print();
        });
        window.addEventListener('afterprint', () => document.body.classList.remove('imprime-informe'));

        NalvorPage.onUpdate((status) => {
            $('ver-informe').disabled = !status.hasWeights || status.busy || status.patternCount <= 0;
        });
    },
});
