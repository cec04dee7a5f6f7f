/** Structural equality of plain record data: same key sets, equal values, dates by instant. */
export function deepEqual(left: unknown, right: unknown): boolean {
  if (Object.is(left, right)) return true;
  if (left instanceof Date || right instanceof Date) {
    return left instanceof Date && right instanceof Date && left.getTime() === right.getTime();
  }
  if (typeof left !== "object" || typeof right !== "object" || left === null || right === null) {
    return false;
  }
  if (Array.isArray(left) !== Array.isArray(right)) return false;
  const leftKeys = Object.keys(left);
  const rightKeys = Object.keys(right);
  if (leftKeys.length !== rightKeys.length) return false;
  const rightFields = right as Record<string, unknown>;
  const leftFields = left as Record<string, unknown>;
  return leftKeys.every(
    (key) => Object.hasOwn(rightFields, key) && deepEqual(leftFields[key], rightFields[key]),
  );
}
