// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// What every tool of the page shares: the elements, messages beside their fields, forms built
// from the module's field lists, and the list of tools, each a script of its own that adds
// itself with NalvorPage.addTool and is installed once the module has loaded.
(function () {
    const tools = [];
    const listeners = [];

    function $(id) {
        return document.getElementById(id);
    }

    function say(element, text, failed) {
        element.textContent = text;
        element.classList.toggle('error', Boolean(failed));
    }

    // An input inside its label, with a place for its refusal right after it.
    function fieldLabel(text, input) {
        const label = document.createElement('label');
        const caption = document.createElement('span');
        caption.textContent = text;
        const note = document.createElement('span');
        note.className = 'aviso';
        note.setAttribute('role', 'alert');
        label.append(caption, input, note);
        return label;
    }

    // The form's fields from the module's list { name, value, low, high }, under the labels
    // given; a value in the query string replaces the default.
    function buildFields(form, fields, labels, query) {
        form.replaceChildren();
        for (const field of fields) {
            const input = document.createElement('input');
            input.name = field.name;
            input.value = (query && query.get(field.name)) ?? field.value;
            input.title = `de ${field.low} a ${field.high}`;
            input.inputMode = 'decimal';
            input.autocomplete = 'off';
            form.append(fieldLabel(labels[field.name] || field.name, input));
        }
    }

    function fieldTexts(form) {
        const texts = {};
        for (const input of form.querySelectorAll('input[name]')) {
            texts[input.name] = input.value;
        }
        return texts;
    }

    function clearRefusals(scope) {
        for (const note of scope.querySelectorAll('.aviso')) {
            note.textContent = '';
        }
        for (const input of scope.querySelectorAll('[aria-invalid]')) {
            input.removeAttribute('aria-invalid');
        }
    }

    // The refusal { field, message } beside its field, which takes the focus, as a dialog does.
    function showRefusal(scope, refusal) {
        clearRefusals(scope);
        const input = scope.querySelector(`[name="${refusal.field}"]`);
        const note = input && input.parentElement.querySelector('.aviso');
        if (!note) {
            return false;
        }
        note.textContent = refusal.message;
        input.setAttribute('aria-invalid', 'true');
        input.focus();
        input.select?.();
        return true;
    }

    // A file the user saves, under the name given: a text, or bytes of the type given.
    function download(name, contents, type = 'text/plain') {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([contents], { type }));
        link.download = name;
        document.body.append(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    }

    // The name of the patterns loaded without its extension, for the files saved from them.
    function stem(name) {
        return (name || 'mapa').replace(/\.[^.]*$/, '');
    }

    window.NalvorPage = {
        $, say, buildFields, fieldTexts, clearRefusals, showRefusal, download, stem,
        addTool(tool) {
            tools.push(tool);
        },
        tools,
        // Called with the session's status whenever something may have changed.
        onUpdate(listener) {
            listeners.push(listener);
        },
        update(page) {
            const status = page.session.status();
            // A run or a recall pattern by pattern: the window's commands that read files or
            // start another wait until it ends.
            status.busy = status.training || status.recalling;
            for (const listener of listeners) {
                listener(status);
            }
            return status;
        },
    };
})();
