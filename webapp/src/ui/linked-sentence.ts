/**
 * A translated sentence whose link texts are written in brackets: "agree to our
 * [Terms of Service] and [Privacy Policy]." The n-th bracketed part is the n-th link.
 */
export interface SentencePart {
  text: string;
  /** Which link this part is, counting from 0; absent for plain text. */
  link?: number;
}

export function linkedSentence(sentence: string): SentencePart[] {
  const parts: SentencePart[] = [];
  let link = 0;
  for (const piece of sentence.split(/(\[[^\]]*\])/)) {
    if (piece === "") continue;
    if (piece.startsWith("[") && piece.endsWith("]"))
      parts.push({ text: piece.slice(1, -1), link: link++ });
    else parts.push({ text: piece });
  }
  return parts;
}
