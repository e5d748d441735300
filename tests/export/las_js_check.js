// Reads a LAS file with las-js and prints what the export test compares,
// one "KEY=value" a line.
const { Las } = require('las-js');
(async () => {
  const las = new Las(process.argv[2]);
  const well = await las.wellParams();
  for (const k of ['STRT', 'STOP', 'STEP', 'NULL']) console.log(`${k}=${well[k] ? well[k].value : ''}`);
  console.log(`CURVES=${(await las.header()).join(',')}`);
  console.log(`ROWS=${await las.rowCount()}`);
  const data = await las.data();
  console.log(`FIRST=${data[0].join(',')}`);
  console.log(`LAST=${data[data.length - 1].join(',')}`);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
