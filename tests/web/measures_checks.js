// The checks of the measures beside the table, added to the browser test's:
// after a short session of each program typed into its terminal, the load
// factor, the clusters on the table's rows, each stored text's home slot
// and distance, and in probehash the averages against what the program
// wrote.
'use strict';

function expect(condition, what) {
  if (!condition) throw new Error(what);
}

// What the measures show, as the browser shows it, once what the program
// has written so far is drawn: the view draws at the next frame.
function measuresOf(page) {
  return page.evaluate(async () => {
    await window.hashdemoDrawn();
    const view = document.getElementById('view');
    const section = document
      .getElementById('measures-heading')
      .closest('section');
    const cells = (row) => Array.from(row.children, (cell) => cell.textContent);
    return {
      load: section.querySelector('.load').textContent,
      clusters: section.querySelector('.clusters').textContent,
      // The table's rows: the slots drawn in the longest cluster, and in
      // any cluster.
      longest: Array.from(view.querySelectorAll('tbody tr')).flatMap(
        (row, i) => (row.classList.contains('cluster-longest') ? [i] : []),
      ),
      drawn: Array.from(view.querySelectorAll('tbody tr')).flatMap((row, i) =>
        row.classList.contains('cluster') ? [i] : [],
      ),
      stored: Array.from(section.querySelectorAll('.stored tr'))
        .slice(1)
        .map(cells),
      averagesShown: !section.querySelector('.averages').hidden,
      averages: Array.from(section.querySelectorAll('.averages tr'))
        .slice(1)
        .map(cells),
    };
  });
}

// The numbers of the "Comparies: " lines the program wrote, in order.
function comparies(page) {
  return page.evaluate(() =>
    Array.from(
      new TextDecoder()
        .decode(window.tableView.transcript())
        .matchAll(/Comparies: (\d+)\r\n/g),
      (match) => Number(match[1]),
    ),
  );
}

module.exports = (checks, { open, typeLine, expectLastLine }) => {
  const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

  checks.push([
    'measures: probehash, a cluster round the end and the averages',
    async (page, base) => {
      await open(page, `${base}?program=probehash`, 'probehash');
      // a and m have home 1, k and w home 11: m goes to 2, w round the
      // end to 0. Then m is found in 2 and x (home 0) is missed at 3.
      const lines = ['a', 'm', 'k', 'w'].flatMap((w) => ['0', w]);
      lines.push('2', 'm', '2', 'x');
      for (const line of lines) await typeLine(page, line);
      await expectLastLine(
        page,
        'Nenaideno eto slovo!\nComparies: 6\nEnter command: ',
        'after the session',
      );
      const shown = await measuresOf(page);
      const what = `the measures show ${JSON.stringify(shown)}`;
      expect(shown.load === 'Load factor: 4 words / 12 slots = 0.33', what);
      expect(
        shown.clusters ===
          'Clusters, runs of taken slots: slots 11–2 (4 slots). ' +
            'Longest: slots 11–2 (4 slots).',
        what,
      );
      expect(same(shown.longest, [0, 1, 2, 11]), what);
      expect(same(shown.drawn, [0, 1, 2, 11]), what);
      expect(
        same(shown.stored, [
          ['0', '"w"', '11', '1'],
          ['1', '"a"', '1', '0'],
          ['2', '"m"', '1', '1'],
          ['11', '"k"', '11', '0'],
        ]),
        what,
      );
      // The program's own counts: the four inserts, then the two searches.
      const counts = await comparies(page);
      expect(same(counts, [1, 2, 1, 2, 3, 6]), `Comparies: ${counts}`);
      const mean = (values) =>
        (values.reduce((a, b) => a + b, 0) / values.length).toFixed(2);
      expect(shown.averagesShown, what);
      // At α = 4/12 the theory gives 1.25 slots for a hit and 1.625 for a
      // miss or an insert, which four twelfths in floating point make
      // 1.62.
      expect(
        same(shown.averages, [
          ['search, found', '1', '2.00', '1.25', mean([counts[4]])],
          ['search, not found', '1', '4.00', '1.62', mean([counts[5]])],
          ['insert, stored', '4', '1.50', '1.62', mean(counts.slice(0, 4))],
        ]),
        what,
      );
      // A fresh run starts with an empty table and no averages.
      await page.click('[data-program="probehash"]');
      await expectLastLine(page, 'Enter command: ', 'after the restart');
      const fresh = await measuresOf(page);
      expect(
        fresh.load === 'Load factor: 0 words / 12 slots = 0.00' &&
          fresh.stored.length === 0 &&
          fresh.drawn.length === 0 &&
          fresh.averages.every((row) => row[1] === '0'),
        `after the restart the measures show ${JSON.stringify(fresh)}`,
      );
    },
  ]);

  checks.push([
    'measures: directhash, load factor, clusters and no averages',
    async (page, base) => {
      await open(page, `${base}?program=directhash`, 'directhash');
      // ab to 5, ba refused (CONFLIKT) then b to 8, c to 9, d to 0; ab
      // deleted again.
      const lines = ['0', 'ab', '0', 'ba', 'b', '0', 'c', '0', 'd'];
      lines.push('1', 'ab');
      for (const line of lines) await typeLine(page, line);
      await expectLastLine(page, 'Enter command: ', 'after the session');
      const shown = await measuresOf(page);
      const what = `the measures show ${JSON.stringify(shown)}`;
      expect(shown.load === 'Load factor: 3 words / 10 slots = 0.30', what);
      // No run goes on from slot 9 to slot 0 without a probe sequence.
      expect(
        shown.clusters ===
          'Clusters, runs of taken slots: slots 8–9 (2 slots). ' +
            'Longest: slots 8–9 (2 slots).',
        what,
      );
      expect(same(shown.longest, [8, 9]), what);
      expect(
        same(shown.stored, [
          ['0', '"d"', '0', '0'],
          ['8', '"b"', '8', '0'],
          ['9', '"c"', '9', '0'],
        ]),
        what,
      );
      expect(!shown.averagesShown, what);
    },
  ]);
};
