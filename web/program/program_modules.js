// Each program's compiled WebAssembly module, fetched and compiled once.
// Served over HTTP, the page fetches the .wasm files. Opened from a file,
// where a browser fetches nothing, it loads the same bytes from scripts
// beside them (<program>.wasm.js, which set hashdemoWasm[program]).

export class ProgramModules {
  #modules = new Map(); // program: a promise of its module

  constructor() {
    window.hashdemoWasm = {};
  }

  // A promise of the module of `program`; after a failure, the next call
  // tries again.
  moduleOf(program) {
    if (!this.#modules.has(program)) {
      this.#modules.set(
        program,
        compile(program).catch((error) => {
          this.#modules.delete(program);
          throw error;
        }),
      );
    }
    return this.#modules.get(program);
  }
}

async function compile(program) {
  if (location.protocol === 'file:') {
    await loadScript(`${program}.wasm.js`);
    return WebAssembly.compile(
      Uint8Array.from(atob(window.hashdemoWasm[program]), (c) =>
        c.charCodeAt(0),
      ),
    );
  }
  const response = await fetch(`${program}.wasm`);
  if (!response.ok) throw new Error(`${program}.wasm: ${response.statusText}`);
  if (response.headers.get('Content-Type') === 'application/wasm') {
    return WebAssembly.compileStreaming(response); // compiled as it comes
  }
  return WebAssembly.compile(await response.arrayBuffer());
}

function loadScript(source) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = source;
    script.onload = resolve;
    script.onerror = () => reject(new Error(`cannot load ${source}`));
    document.head.append(script);
  });
}
