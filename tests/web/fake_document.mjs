// Just enough of a document for the view's modules under Node: elements
// with attributes, children and their text, made by createElement, and
// their listeners, which click() calls.
class FakeElement {
  constructor(tag) {
    this.tagName = tag;
    this.attributes = {};
    this.childNodes = [];
    this.parent = null;
    this.listeners = {};
  }

  setAttribute(name, value) {
    this.attributes[name] = String(value);
  }

  getAttribute(name) {
    return this.attributes[name] ?? null;
  }

  addEventListener(type, listener) {
    (this.listeners[type] ??= []).push(listener);
  }

  click() {
    for (const listener of this.listeners.click ?? []) listener();
  }

  append(...children) {
    for (const child of children) {
      if (typeof child !== 'string') child.parent = this;
    }
    this.childNodes.push(...children);
  }

  prepend(...children) {
    for (const child of children) {
      if (typeof child !== 'string') child.parent = this;
    }
    this.childNodes.unshift(...children);
  }

  get firstChild() {
    return this.childNodes[0] ?? null;
  }

  // A field's value: as set, or else as its attribute gives it.
  get value() {
    return this.setValue ?? this.attributes.value ?? '';
  }

  set value(value) {
    this.setValue = String(value);
  }

  get lastElementChild() {
    return this.children.at(-1) ?? null;
  }

  remove() {
    const parent = this.parent;
    const siblings = parent?.childNodes ?? [];
    const at = siblings.lastIndexOf(this);
    if (at >= 0) siblings.splice(at, 1);
    this.parent = null;
    // A select keeps its chosen option, as the browser's does: removed,
    // the first option is chosen in its place. (Its children are options.)
    const chosen = parent?.selectedIndex;
    if (at >= 0 && parent.tagName === 'select' && typeof chosen === 'number') {
      if (at === chosen) parent.selectedIndex = siblings.length ? 0 : -1;
      else if (at < chosen) parent.selectedIndex = chosen - 1;
    }
  }

  // A select's options, live as the browser's are: read afresh at each use.
  get options() {
    const current = () =>
      this.children.filter((child) => child.tagName === 'option');
    return new Proxy([], {
      get(_, key) {
        const list = current();
        const value = list[key];
        return typeof value === 'function' ? value.bind(list) : value;
      },
    });
  }

  // The child elements, without the texts.
  get children() {
    return this.childNodes.filter((child) => typeof child !== 'string');
  }

  replaceChildren(...children) {
    this.childNodes = children;
  }

  get textContent() {
    return this.childNodes
      .map((child) => (typeof child === 'string' ? child : child.textContent))
      .join('');
  }

  set textContent(text) {
    this.childNodes = text === '' ? [] : [String(text)];
  }
}

globalThis.document = { createElement: (tag) => new FakeElement(tag) };
