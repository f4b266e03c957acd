// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// A spreadsheet's table imported as patterns, as nalvor-cli import and the window's "Importar
// datos..." do: the first rows under a role per column, the separators found and changeable,
// the scaling and the rows taken; "Importar" loads the patterns and their names as a chosen
// file would be loaded, and offers the three files to save.
NalvorPage.addTool({
    install(page) {
        const { $, say, download, stem } = NalvorPage;
        const roleTexts = { component: 'Componente', type: 'Tipo', name: 'Nombre', ignore: 'Ignorar' };
        let table = null; // { name, bytes, encoding, found }

        function located(error) {
            const where = error.line > 0
                ? `línea ${error.line}${error.column > 0 ? `, columna ${error.column}` : ''}: ` : '';
            return `${table.name}, ${where}${error.message}`;
        }

        function show(found) {
            table.found = found;
            table.encoding = $('importar-codificacion').value;
            $('importar-separador').value = found.delimiter;
            $('importar-decimal').value = found.decimal;
            const preview = $('importar-tabla');
            preview.replaceChildren();
            const head = preview.createTHead();
            const names = head.insertRow();
            const roles = head.insertRow();
            found.header.forEach((name, column) => {
                names.insertCell().textContent = name || '(sin nombre)';
                const select = document.createElement('select');
                select.name = `papel-${column}`;
                for (const [value, text] of Object.entries(roleTexts)) {
                    select.add(new Option(text, value, false, found.roles[column] === value));
                }
                roles.insertCell().append(select);
            });
            const body = preview.createTBody();
            for (const fields of found.preview) {
                const row = body.insertRow();
                found.header.forEach((_, column) => {
                    row.insertCell().textContent = fields[column] ?? '';
                });
            }
            if (found.rows > 400 && $('importar-filas').value === 'none') {
                $('importar-filas').value = 'sample';
            }
            const counted = (count, one, many) => `${count} ${count === 1 ? one : many}`;
            say($('importar-estado'), `${table.name} (${found.encoding}): ${counted(found.rows, 'fila', 'filas')} de datos en `
                + `${counted(found.header.length, 'columna', 'columnas')}.${found.hint ? ` ${found.hint}` : ''}`, false);
            $('importar-formulario').hidden = false;
        }

        // The module's work on the table, in a worker, while the progress bar says that it goes on
        // and the import's controls wait.
        let working = false;
        async function work(name, ...args) {
            working = true;
            $('importar-progreso').hidden = false;
            page.update();
            try {
                return JSON.parse(await page.runWorkers.call(name, ...args));
            } finally {
                working = false;
                $('importar-progreso').hidden = true;
                page.update();
            }
        }

        // The table's bytes go to the module as they are: it finds their encoding.
        async function inspect(delimiter, decimal) {
            const found = await work('inspectTable', table.bytes, $('importar-codificacion').value, delimiter, decimal);
            if (found.error) {
                // The preview stays in the encoding it was read in.
                $('importar-codificacion').value = table.encoding;
                say($('importar-estado'), located(found.error), true);
                return;
            }
            show(found);
        }

        $('fichero-tabla').addEventListener('change', async (event) => {
            const file = event.target.files[0];
            event.target.value = '';
            if (file) {
                table = { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()), encoding: 'auto', found: null };
                $('importar-formulario').hidden = true;
                $('importar-codificacion').value = 'auto';
                inspect('', '');
            }
        });
        $('importar-codificacion').addEventListener('change', () =>
            inspect($('importar-separador').value, $('importar-decimal').value));
        $('importar-separador').addEventListener('change', () => inspect($('importar-separador').value, ''));
        $('importar-decimal').addEventListener('change', () =>
            inspect($('importar-separador').value, $('importar-decimal').value));

        $('importar').addEventListener('click', async () => {
            const roles = table.found.header.map((_, column) =>
                $('importar-tabla').querySelector(`[name="papel-${column}"]`).value);
            const choices = {
                table: table.name,
                encoding: table.encoding,
                delimiter: $('importar-separador').value,
                decimal: $('importar-decimal').value,
                roles,
                scale: $('importar-escala').value,
                limit: $('importar-filas').value,
                count: Number($('importar-cuantas').value),
                seed: Number($('importar-semilla').value),
            };
            const result = await work('importTable', table.bytes, JSON.stringify(choices));
            if (result.error) {
                say($('importar-estado'), located(result.error), true);
                return;
            }
            const name = `${stem(table.name)}.in`;
            if (!page.loadPatterns(name, result.patterns, result.scaling)) {
                return;
            }
            if (result.labels) {
                say($('etiquetas-estado'), page.session.loadLabels(`${stem(table.name)}_labels.txt`, result.labels) || '', false);
            }
            table.result = result;
            const types = result.types.map((type, code) =>
                `${String.fromCharCode(65 + code)}${type.value ? ` ${type.value}` : ''} ${type.count}`).join(', ');
            say($('importar-estado'), `${result.rowsWritten} patrones de ${result.components.length} componentes; tipos: ${types}; celdas que faltan: ${result.missingCells}.`, false);
            $('importar-descargas').hidden = false;
            page.update();
        });
        $('importar-descargar').addEventListener('click', () => {
            const base = stem(table.name);
            download(`${base}.in`, table.result.patterns);
            if (table.result.labels) {
                download(`${base}_labels.txt`, table.result.labels);
            }
            download(`${base}_escala.csv`, table.result.scaling);
        });

        NalvorPage.onUpdate((status) => {
            for (const id of ['fichero-tabla', 'importar', 'importar-codificacion', 'importar-separador', 'importar-decimal']) {
                $(id).disabled = status.busy || working;
            }
        });
    },
});
