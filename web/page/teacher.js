// The teacher's controls, in one place at the end of the view: each tool
// a <details> of its own (the challenge link, the embed code), folded
// until opened. A page in another page's frame shows none of them
// (embed.js).
import { section } from '../shared/elements.js';

export function teacherSection(...tools) {
  return section('teacher', 'For a teacher', ...tools);
}
