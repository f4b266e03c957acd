// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// The winners table: each pattern, its type, the neuron that wins it and its name when the
// patterns have names, as nalvor-cli winners gives them.
NalvorPage.addTool({
    install(page) {
        const { $ } = NalvorPage;

        page.showWinners = () => {
            const { patterns } = JSON.parse(page.session.winnersJson());
            const named = patterns.some((row) => row.name !== undefined);
            const table = document.createElement('table');
            const head = table.createTHead().insertRow();
            for (const title of ['Patrón', 'Tipo', 'X', 'Y', ...(named ? ['Nombre'] : [])]) {
                const cell = document.createElement('th');
                cell.textContent = title;
                head.append(cell);
            }
            const body = table.createTBody();
            for (const row of patterns) {
                const line = body.insertRow();
                for (const value of [row.pattern, row.type, row.x, row.y, ...(named ? [row.name ?? ''] : [])]) {
                    line.insertCell().textContent = String(value);
                }
            }
            $('ganadoras-tabla').replaceChildren(table);
        };
        $('tabla-ganadoras').addEventListener('click', page.showWinners);
        const patternsChanged = page.patternsChanged;
        page.patternsChanged = () => {
            patternsChanged?.();
            $('ganadoras-tabla').replaceChildren();
        };

        NalvorPage.onUpdate((status) => {
            $('tabla-ganadoras').disabled = !status.hasWeights || status.training;
        });
    },
});
