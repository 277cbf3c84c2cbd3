// The view's elements, made from texts that stay text, never markup.

// An element with attributes and children.
export function make(tag, attributes = {}, ...children) {
  const element = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) {
    element.setAttribute(name, value);
  }
  element.append(...children);
  return element;
}

// A section named by its heading, whose id is `name`-heading.
export function section(name, title, ...children) {
  return make(
    'section',
    { 'aria-labelledby': `${name}-heading` },
    make('h3', { id: `${name}-heading` }, title),
    ...children,
  );
}

// A row of column headings, `titles` in order.
export function headingRow(...titles) {
  return make(
    'tr',
    {},
    ...titles.map((title) => make('th', { scope: 'col' }, title)),
  );
}

// A table's head: its one row of column headings.
export function tableHead(...titles) {
  return make('thead', {}, headingRow(...titles));
}
