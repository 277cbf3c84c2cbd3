// Bundles a page module and every module it imports into one classic
// script (Chromium loads no modules into a page opened from file://), and
// writes which files went into it as a depfile for the build, so that the
// bundle's inputs are what the entry imports, never a list kept by hand:
//   node bundle.js ESBUILD_PACKAGE ENTRY.js OUT.js [OUT.js.d]
// ESBUILD_PACKAGE is the folder of the esbuild-wasm package.
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const [esbuildPackage, entry, outfile, depfile] = process.argv.slice(2);
const esbuild = createRequire(import.meta.url)(path.resolve(esbuildPackage));
const result = await esbuild.build({
  entryPoints: [entry],
  outfile,
  bundle: true,
  format: 'iife',
  target: 'es2022',
  logLevel: 'warning',
  metafile: Boolean(depfile),
  // The page's version, which a hand-in names (HASHDEMO_VERSION, from the
  // build).
  define: {
    HASHDEMO_VERSION: JSON.stringify(process.env.HASHDEMO_VERSION ?? ''),
  },
});
if (depfile) {
  // Make's rule syntax, which Ninja reads: a space in a name is escaped.
  const escaped = (file) => path.resolve(file).replace(/([ #])/g, '\\$1');
  const inputs = Object.keys(result.metafile.inputs).map(escaped);
  fs.writeFileSync(depfile, `${escaped(outfile)}: ${inputs.join(' ')}\n`);
}
