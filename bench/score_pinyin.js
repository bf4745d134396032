// Scores readers' pinyin on the table of polyphones in sentences (tests/data/pinyin_polyphones.tsv):
// for each character, how many of its occurrences each tool reads right, by reading (tone
// ignored) and with its tone. The peers run here as black boxes; quorrel-convert's output comes
// from a file, one line per sentence of the table.
//
//   node score_pinyin.js TABLE QUORREL_OUTPUT    (pinyin-pro and @napi-rs/pinyin installed)
'use strict';
const fs = require('fs');
const pinyinPro = require('pinyin-pro');
const napi = require('@napi-rs/pinyin');

const [table, oursFile] = process.argv.slice(2);
const cases = fs.readFileSync(table, 'utf8').split('\n')
    .filter((line) => line && !line.startsWith('#'))
    .map((line) => {
        const [character, sentence, readings] = line.split('\t');
        return { character, sentence, readings: readings.split(' ') };
    });
const ours = fs.readFileSync(oursFile, 'utf8').split('\n');

const tools = {
    quorrel: (sentence, i) => ours[i],
    'pinyin-pro': (sentence) => pinyinPro.pinyin(sentence),
    '@napi-rs/pinyin': (sentence) =>
        napi.pinyinString(sentence, { style: 1, segment: true, segmenter: 'phrase' }),
};

const isHanzi = (c) => /\p{Script=Han}/u.test(c);
const toneless = (s) => s.normalize('NFD').replace(/[\u0300-\u030c]/g, '').replace(/v/g, 'ü')
    .normalize('NFC');

// The readings a tool gave each occurrence of the character, or nulls where its syllables do not
// line up one to one with the sentence's hanzi.
function readingsOf(output, { character, sentence }) {
    const syllables = output.split(/\s+/).filter((token) => /^[a-zü\u00e0-\u01dc\u0300-\u030c]+$/u
        .test(token.normalize('NFD').normalize('NFC')));
    const hanzi = [...sentence].filter(isHanzi);
    const found = [];
    hanzi.forEach((c, i) => {
        if (c === character) {
            found.push(syllables.length === hanzi.length ? syllables[i] : null);
        }
    });
    return found;
}

const scores = {};
for (const [name, run] of Object.entries(tools)) {
    const byCharacter = {};
    cases.forEach((testCase, i) => {
        const got = readingsOf(run(testCase.sentence, i), testCase);
        const score = (byCharacter[testCase.character] ??= { total: 0, readings: 0, tones: 0 });
        testCase.readings.forEach((expected, k) => {
            score.total += 1;
            score.readings += got[k] != null && toneless(got[k]) === toneless(expected) ? 1 : 0;
            score.tones += got[k] === expected ? 1 : 0;
            if (got[k] !== expected && process.env.SHOW_MISSES && name === process.env.SHOW_MISSES) {
                console.log(`miss ${testCase.sentence} ${expected} ${got[k]}`);
            }
        });
    });
    scores[name] = byCharacter;
}

const names = Object.keys(tools);
const pad = (s, n) => String(s).padEnd(n);
console.log(pad('character', 10) + names.map((n) => pad(`${n} (readings/tones)`, 32)).join(''));
const totals = names.map(() => ({ total: 0, readings: 0, tones: 0 }));
for (const character of Object.keys(scores.quorrel)) {
    console.log(pad(character, 10) + names.map((name, i) => {
        const s = scores[name][character];
        totals[i].total += s.total;
        totals[i].readings += s.readings;
        totals[i].tones += s.tones;
        return pad(`${s.readings}/${s.total}  ${s.tones}/${s.total}`, 32);
    }).join(''));
}
console.log(pad('all', 10) + totals.map((t) => pad(`${t.readings}/${t.total}  ${t.tones}/${t.total}`, 32))
    .join(''));
console.log(`${cases.length} sentences`);
