// Just enough of a document for the view's modules under Node: elements
// with attributes, children and their text, made by createElement.
class FakeElement {
  constructor(tag) {
    this.tagName = tag;
    this.attributes = {};
    this.childNodes = [];
  }

  setAttribute(name, value) {
    this.attributes[name] = String(value);
  }

  append(...children) {
    this.childNodes.push(...children);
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
