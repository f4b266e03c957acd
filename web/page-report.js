// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// The practice report: its first page as the program writes it, the map's facts and errors and
// the nalvor-cli command lines that make the map again, as a page of its own that the browser
// prints.
NalvorPage.addTool({
    install(page) {
        const { $ } = NalvorPage;
        const report = $('informe');

        function element(tag, text) {
            const made = document.createElement(tag);
            made.textContent = text;
            return made;
        }

        page.showReport = () => {
            const today = new Date();
            const two = (value) => String(value).padStart(2, '0');
            const first = page.session.reportFirstPage(
                `${two(today.getDate())}/${two(today.getMonth() + 1)}/${today.getFullYear()}`);
            const facts = document.createElement('table');
            for (const fact of first.facts) {
                const row = facts.insertRow();
                row.append(element('th', fact.label));
                row.insertCell().textContent = fact.value;
            }
            const closing = first.closing.map((paragraph) =>
                element(paragraph.startsWith('nalvor-cli ') ? 'pre' : 'p', paragraph));
            report.replaceChildren(element('h2', first.title), element('p', first.date), facts,
                element('h3', first.closingHeading), ...closing);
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
