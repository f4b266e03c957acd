// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// The learning curve's plot surface on a canvas: smoothed lines of any width, in the page's
// font, the pen's colour also the text's.
(function () {
    const kFontFamily = 'NalvorSans, Arial, "Liberation Sans", sans-serif';

    class CanvasPlot {
        constructor(canvas, fontPixels) {
            this.context = canvas.getContext('2d');
            this.context.font = `${fontPixels}px ${kFontFamily}`;
            const metrics = this.context.measureText('Hg');
            this.height = metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent;
            this.colour = 'rgb(0,0,0)';
        }

        lineHeight() {
            return this.height;
        }

        textWidth(text) {
            return this.context.measureText(text).width;
        }

        fill(left, top, width, height, red, green, blue) {
            this.context.fillStyle = `rgb(${red},${green},${blue})`;
            this.context.fillRect(left, top, width, height);
        }

        setPen(red, green, blue, width, dashed) {
            this.colour = `rgb(${red},${green},${blue})`;
            this.context.strokeStyle = this.colour;
            this.context.lineWidth = width;
            this.context.setLineDash(dashed ? [4 * width, 2 * width] : []);
        }

        drawLine(x1, y1, x2, y2) {
            this.context.beginPath();
            this.context.moveTo(x1, y1);
            this.context.lineTo(x2, y2);
            this.context.stroke();
        }

        drawOutline(left, top, width, height) {
            this.context.strokeRect(left, top, width, height);
        }

        drawPolylines(pieces) {
            this.context.beginPath();
            for (const points of pieces) {
                for (let i = 0; i < points.length; i += 2) {
                    if (i === 0) {
                        this.context.moveTo(points[i], points[i + 1]);
                    } else {
                        this.context.lineTo(points[i], points[i + 1]);
                    }
                }
            }
            this.context.stroke();
        }

        drawText(left, top, width, height, place, text) {
            const context = this.context;
            context.fillStyle = this.colour;
            const [align, x] = place === 'left-middle' ? ['left', left]
                : place === 'right-middle' ? ['right', left + width] : ['center', left + width / 2];
            context.textAlign = align;
            context.textBaseline = place === 'top-centre' ? 'top' : 'middle';
            context.fillText(text, x, place === 'top-centre' ? top : top + height / 2);
        }

        drawTurnedText(x, y, degrees, left, top, width, height, text) {
            this.context.save();
            this.context.translate(x, y);
            this.context.rotate((degrees * Math.PI) / 180);
            this.drawText(left, top, width, height, 'centre', text);
            this.context.restore();
        }
    }

    window.NalvorCanvasPlot = CanvasPlot;
})();
